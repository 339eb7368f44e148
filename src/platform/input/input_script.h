// The input script of automated runs (--script): JSON Lines, one event a line.
//   {"frame":F,"touch":{"id":I,"x":X,"y":Y,"phase":"began|moved|ended|canceled"}}
//   {"frame":F,"key":"back"}
//   {"frame":F,"key":"left","state":"down"}        a game key (game_keys.h) held down, or
//   {"frame":F,"key":"press"}                      pressed: down in F, up in F + 1
//   {"frame":F,"pad":{"button":"a","state":"down"}} a gamepad button, the same way
//   {"frame":F,"pad":{"stick":"left","x":0.5,"y":-1}} a stick's position (y up)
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

#include "platform/input/game_keys.h"
#include "platform/input/input.h"
#include "platform/math/math.h"

namespace tf {

class EventLog;
class VirtualFingers;

struct ScriptEvent {
    // Key: the back key pressed in this frame. GameKey and Stick: a keyboard's or pad's
    // event for the virtual fingers.
    enum class Kind { Touch, Key, Tap, GameKey, Stick };
    uint64_t frame = 0;
    Kind kind = Kind::Touch;
    int fingerId = 0;
    vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
    std::string tap;
    GameKey key = GameKey::Back;
    enum class KeyAction { Press, Down, Up } keyAction = KeyAction::Press;
    PadStick stick = PadStick::Left;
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

    // Feeds the events of `frame` into the tracker, and its key and pad events into `keys`
    // (ignored without). A tap that names no element, or more than one, is reported in the
    // event log and the run goes on.
    void apply(uint64_t frame, TouchTracker& tracker, bool& backDown, const TapResolver& taps,
               EventLog& events, VirtualFingers* keys = nullptr);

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
    struct PendingKeyUp {
        uint64_t frame;
        GameKey key;
    };
    std::vector<PendingKeyUp> keyUps_;
};

}  // namespace tf
