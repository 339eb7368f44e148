// The input script of automated runs (--script): JSON Lines, one event a line.
//   {"frame":F,"touch":{"id":I,"x":X,"y":Y,"phase":"began|moved|ended|canceled"}}
//   {"frame":F,"key":"back"}
//   {"frame":F,"tap":"Name or Parent/Child path"}
// Frames count from 1, as the event log does; pixels have their origin at the bottom left.
// A tap is one finger down at the centre of the named interface element in frame F and up
// in F + 1.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/math.h"

namespace tf {

class EventLog;

struct ScriptEvent {
    enum class Kind { Touch, Key, Tap };
    uint64_t frame = 0;
    Kind kind = Kind::Touch;
    int fingerId = 0;
    vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
    std::string tap;
    int line = 0;
};

// Finds the screen rectangle of the one active interface element with a name or path; on
// failure says why ("no active element named X", "3 elements named X").
using TapResolver = std::function<std::optional<Rect>(const std::string& name, std::string& why)>;

class InputScript {
  public:
    // Parses a whole script. A bad line fails with "FILE:LINE: problem".
    static bool parse(std::istream& in, const std::string& fileName, InputScript& out,
                      std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);

    // Feeds the events of `frame` into the tracker. A tap that names no element, or more than
    // one, is reported in the event log and the run goes on.
    void apply(uint64_t frame, TouchTracker& tracker, bool& backDown, const TapResolver& taps,
               EventLog& events);

    const std::vector<ScriptEvent>& events() const { return events_; }
    uint64_t lastFrame() const;

  private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    struct PendingLift {
        uint64_t frame;
        int fingerId;
        vec2 position;
    };
    std::vector<PendingLift> lifts_;
};

}  // namespace tf
