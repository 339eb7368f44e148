// --stats: what each frame cost, from the start of one frame to the start of the next:
// - CPU time: the process's, every thread counted (the GL driver's rasteriser threads and the
//   buffer swap included), which is what the frame costs the machine;
// - work time: the real time of the frame's own work (input, logic, issuing the drawing) up
//   to the buffer swap, so without the vsync wait;
// - frame time: the real time from one frame's start to the next, vsync included.
#pragma once

#include <string>
#include <vector>

namespace tf {

class FrameStats {
  public:
    void add(double cpuSeconds, double workSeconds, double frameSeconds) {
        cpu_.push_back(cpuSeconds);
        work_.push_back(workSeconds);
        frame_.push_back(frameSeconds);
    }
    size_t count() const { return cpu_.size(); }
    const std::vector<double>& cpuSeconds() const { return cpu_; }
    const std::vector<double>& workSeconds() const { return work_; }
    const std::vector<double>& frameSeconds() const { return frame_; }

    // The q-quantile (0..1) of a set of samples, nearest rank; 0 for none.
    static double quantile(std::vector<double> samples, double q);
    // "frames 600: cpu ms median 9.80 p95 12.10 mean 10.02 (process, all threads); work ms
    //  median 3.10 p95 4.02; frame ms median 16.67 p95 16.90"
    std::string report() const;

  private:
    std::vector<double> cpu_, work_, frame_;
};

}  // namespace tf
