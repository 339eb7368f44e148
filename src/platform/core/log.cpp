#include "platform/core/log.h"

#include <cstdio>
#include <string_view>

#include "platform/core/event_log.h"

namespace tf {

void Log::info(const std::string& line) {
    write("info", line);
}
void Log::warn(const std::string& line) {
    write("warning", line);
}
void Log::error(const std::string& line) {
    write("error", line);
}

void Log::host(const std::string& line) {
    if (lines_.size() < 10000) lines_.push_back(line);
    if (!quiet_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::write(const char* level, const std::string& line) {
    // Bounded: a log line repeated every frame must not eat the memory of a long run.
    if (lines_.size() < 10000) lines_.push_back(line);
    if (!quiet_ && level != std::string_view("info")) std::fprintf(stderr, "%s\n", line.c_str());
    events_.emit("log", {{"level", level}, {"line", line}});
}

}  // namespace tf
