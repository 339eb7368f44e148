/*
 * Stamps each event with frame and game time, then sends it to the stream, the in-memory list or
 * both. Once a write or flush fails, the stream gets nothing more, but recording goes on.
 */
#include "platform/core/event_log.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <ostream>
#include <system_error>

#include "platform/core/clock.h"

namespace tf {

bool EventLog::openFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*f) return false;
    // Replaced only after a successful open, so a failure leaves the current output in place.
    file_ = std::move(f);
    out_ = file_.get();
    return true;
}

void EventLog::emit(std::string_view event, nlohmann::json fields) {
    if (!enabled()) return;
    nlohmann::json e = nlohmann::json::object();
    e["frame"] = clock_.frameCount();
    // Rounded to the microsecond, so logs compare cleanly across runs and hosts.
    e["time"] = std::round(clock_.time() * 1e6) / 1e6;
    e["event"] = event;
    // A field called frame, time or event overwrites the stamp above; fields that are not an
    // object are ignored.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) e[k] = v;
    if (out_ && !failed_) {
        // Cleared so that checkStream cannot report an error left behind by an earlier call.
        errno = 0;
        *out_ << e.dump() << '\n';
        checkStream();
    }
    if (recording_) recorded_.push_back(std::move(e));
}

std::vector<nlohmann::json> EventLog::recorded(std::string_view event) const {
    std::vector<nlohmann::json> out;
    for (auto& e : recorded_)
        if (e["event"] == event) out.push_back(e);
    return out;
}

void EventLog::flush() {
    if (!out_ || failed_) return;
    errno = 0;
    out_->flush();
    checkStream();
}

void EventLog::checkStream() {
    if (*out_) return;
    failed_ = true;
    failure_ = errno ? std::generic_category().message(errno) : "the write failed";
}

}  // namespace tf
