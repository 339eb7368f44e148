#include "platform/input/input_recorder.h"

#include <nlohmann/json.hpp>

namespace tf {

bool InputRecorder::open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write \"" + path + "\"";
        return false;
    }
    path_ = path;
    return true;
}

void InputRecorder::listen(TouchTracker& tracker) {
    tracker.setListener(
        [this](TouchPhase phase, int id, vec2 position) { touch(phase, id, position); });
}

void InputRecorder::touch(TouchPhase phase, int fingerId, vec2 position) {
    if (!out_.is_open() || fingerId < 0 || fingerId > 63) return;
    // Floats widen to doubles exactly, and the JSON writer prints the shortest text that
    // reads back as the same double: the replay sees the very same pixels.
    nlohmann::json touch = {{"id", fingerId},
                            {"x", double(position.x)},
                            {"y", double(position.y)},
                            {"phase", touchPhaseName(phase)}};
    out_ << nlohmann::json{{"frame", frame_}, {"touch", touch}}.dump() << '\n';
    ++events_;
}

void InputRecorder::keys(bool back, bool pause) {
    if (!out_.is_open()) return;
    if (back) {
        out_ << nlohmann::json{{"frame", frame_}, {"key", "back"}}.dump() << '\n';
        ++events_;
    }
    if (pause) {
        out_ << nlohmann::json{{"frame", frame_}, {"key", "pause"}}.dump() << '\n';
        ++events_;
    }
}

bool InputRecorder::close() {
    if (!out_.is_open()) return true;
    out_.flush();
    const bool ok = bool(out_);
    out_.close();
    return ok;
}

}  // namespace tf
