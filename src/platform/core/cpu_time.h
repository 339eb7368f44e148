// The CPU time the whole process has used so far, every thread counted: a GL driver that
// rasterises on worker threads, or a sound mixer, costs the machine as much as the game's own
// thread does, and a figure that leaves them out flatters the frame.
#pragma once

namespace tf {

// Seconds of CPU (user and system, all threads) since the process started.
double processCpuSeconds();

}  // namespace tf
