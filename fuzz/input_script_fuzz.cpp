// Input scripts from bytes: a script parses or fails with "FILE:LINE: problem", and a parsed
// one feeds its events to the fingers frame by frame without harm.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tf::InputScript script;
    std::string error;
    if (!tf::InputScript::parse(in, "fuzz.jsonl", script, error)) {
        if (error.rfind("fuzz.jsonl:", 0) != 0) std::abort();
        return 0;
    }
    tf::Clock clock;
    tf::EventLog log(clock);
    log.setRecording(true);
    tf::TouchTracker tracker;
    tf::TapResolver taps = [](const std::string& name,
                              std::string& why) -> std::optional<tf::Rect> {
        if (name.size() % 2) {
            why = "no element";
            return std::nullopt;
        }
        return tf::Rect{10, 20, 30, 40};
    };
    // Only the frames the script names, and a few after, are worth stepping through.
    const uint64_t last = std::min<uint64_t>(script.lastFrame() + 2, 2000);
    for (uint64_t frame = 1; frame <= last; ++frame) {
        bool back = false;
        script.apply(frame, tracker, back, taps, log);
        for (const tf::Touch& t : tracker.takeFrame())
            if (t.fingerId < 0 || t.fingerId > 64) std::abort();
        log.clearRecorded();
    }
    return 0;
}
