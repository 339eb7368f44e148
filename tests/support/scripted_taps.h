// Input scripts written in code, and a headless host given one with its taps aimed at
// interface elements by name, as the command line's --script does.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/input/input_script.h"
#include "platform/math/math.h"
#include "platform/ui/ui_lookup.h"

namespace tf::test {

// The lines of an input script, built in frame order:
//     Script().press(10, {240, 600}, 2).tap(80, "PauseButton").text()
class Script {
  public:
    // A finger down at `frame` on a screen point and lifted `held` frames later.
    Script& press(int frame, vec2 at, int held = 1, int finger = 0) {
        touch(frame, finger, at, "began");
        return touch(frame + held, finger, at, "ended");
    }
    Script& touch(int frame, int finger, vec2 at, std::string_view phase) {
        std::ostringstream line;
        line << R"({"frame": )" << frame << R"(, "touch": {"id": )" << finger << R"(, "x": )"
             << at.x << R"(, "y": )" << at.y << R"(, "phase": ")" << phase << "\"}}\n";
        text_ += line.str();
        return *this;
    }
    // A tap on the interface element of that name or path.
    Script& tap(int frame, std::string_view element) {
        text_ += R"({"frame": )" + std::to_string(frame) + R"(, "tap": ")" + std::string(element) +
                 "\"}\n";
        return *this;
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// False with the parser's message when `text` is not a valid script; `script` is then left
// as it was.
inline bool parseScript(const std::string& text, InputScript& script, std::string& error) {
    std::istringstream lines(text);
    InputScript parsed;
    if (!InputScript::parse(lines, "script", parsed, error)) return false;
    script = std::move(parsed);
    return true;
}

// The host plays `text` with its taps found among `world`'s interface elements. False with the
// parser's message when `text` is not a valid script; the host is then left without one.
inline bool scriptTaps(HeadlessHost& host, World& world, const std::string& text,
                       std::string& error) {
    host.setTapResolver([&world](const std::string& name, std::string& why) {
        return uiScreenRect(world, name, why);
    });
    InputScript script;
    if (!parseScript(text, script, error)) return false;
    host.setScript(std::move(script));
    return true;
}

}  // namespace tf::test
