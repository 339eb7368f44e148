// The diagnostic log: a "log" event in the event log for every line, and the warnings and
// errors also as plain lines on standard error. Info lines (the advertising manager's
// chatter) stay off the terminal: a player sees only what is worth acting on.
#pragma once

#include <string>
#include <vector>

namespace tf {

class EventLog;

class Log {
  public:
    explicit Log(EventLog& events) : events_(events) {}
    void info(const std::string& line);
    void warn(const std::string& line);
    void error(const std::string& line);
    // A line of the host's own (no sound device, a missing font): on the terminal only. The
    // event log records the game's behaviour, which must read the same in every host.
    void host(const std::string& line);
    // Quiet: nothing on standard error (tests); the event log still gets every line.
    void setQuiet(bool q) { quiet_ = q; }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    void write(const char* level, const std::string& line);
    EventLog& events_;
    bool quiet_ = false;
    std::vector<std::string> lines_;
};

}  // namespace tf
