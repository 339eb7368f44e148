// An input script for a headless host, with its taps aimed at interface elements by name, as
// the command line's --script does.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/input/input_script.h"
#include "platform/ui/ui_lookup.h"

namespace tf::test {

// False with the parser's message when `text` is not a valid script; the host is then left
// without one.
inline bool scriptTaps(HeadlessHost& host, World& world, const std::string& text,
                       std::string& error) {
    host.setTapResolver([&world](const std::string& name, std::string& why) {
        return uiScreenRect(world, name, why);
    });
    std::istringstream lines(text);
    InputScript script;
    if (!InputScript::parse(lines, "script", script, error)) return false;
    host.setScript(std::move(script));
    return true;
}

}  // namespace tf::test
