// --record: what the player really did, written as an input script (docs/automation.md) that
// plays the run again, headless or in a window. It listens to the host's touch tracker, so
// the mouse, a touch screen, the keys' and pads' virtual fingers, a script's taps and the
// autopilot are all written as the finger events they became, with their frame numbers; the
// back key and the pause are written as keys. Positions keep every bit of their value.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/input/input.h"

namespace tf {

class InputRecorder {
  public:
    // Starts the file (replacing one there); false with a line saying why.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    // Listens to the tracker from now on.
    void listen(TouchTracker& tracker);
    // The frame whose input is being gathered now (the world's frame count + 1).
    void setFrame(uint64_t frame) { frame_ = frame; }
    // The keys of the frame, once its input is complete.
    void keys(bool back, bool pause);
    // Writes out what is buffered; false if the file could not be written.
    bool close();
    uint64_t eventCount() const { return events_; }

  private:
    void touch(TouchPhase phase, int fingerId, vec2 position);
    std::ofstream out_;
    std::string path_;
    uint64_t frame_ = 1;
    uint64_t events_ = 0;
};

}  // namespace tf
