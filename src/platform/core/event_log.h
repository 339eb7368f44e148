// The event log: JSON Lines, one event a line, each with the frame and the game time. Tests
// and tools read it (--events); the game writes to it only through `emit`, and pays for
// building an event only when the log is on.
#pragma once

#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Clock;

class EventLog {
  public:
    explicit EventLog(const Clock& clock) : clock_(clock) {}

    // Writes events to a stream (not owned) or a file; keep records them in memory too.
    void setStream(std::ostream* out) { out_ = out; }
    bool openFile(const std::string& path);
    void setRecording(bool on) { recording_ = on; }
    bool enabled() const { return out_ != nullptr || recording_; }

    void emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    const std::vector<nlohmann::json>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }
    // The recorded events of one kind.
    std::vector<nlohmann::json> recorded(std::string_view event) const;
    void flush();
    // The stream or file stopped taking events (a full disk, a closed pipe): nothing more is
    // written, and the run reports it at its end. `failure` says why, from the system.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

  private:
    void checkStream();

    const Clock& clock_;
    std::ostream* out_ = nullptr;
    std::unique_ptr<std::ostream> file_;
    bool recording_ = false;
    bool failed_ = false;
    std::string failure_;
    std::vector<nlohmann::json> recorded_;
};

}  // namespace tf
