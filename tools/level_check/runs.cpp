/*
 * Spawns commands as child processes from a pool of threads, and separately condenses one event
 * log, a JSON object per line, into a RunOutcome. The threads share an atomic counter that deals
 * out the commands and a vector with one exit code slot per command.
 */
#include "level_check/runs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace tf {

namespace {

int runOne(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Real exit codes lie in 0 to 255, so -1 stays distinct; a child killed by a signal gives -1
    // too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<int> runAll(const std::vector<std::vector<std::string>>& commands, int jobs) {
    std::vector<int> codes(commands.size(), -1);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // With 3 commands and 2 threads, indices 0 to 2 go to one thread each, and 3 and 4 end the
        // loops. No two threads write the same slot, so no lock is needed.
        for (size_t i = next++; i < commands.size(); i = next++) codes[i] = runOne(commands[i]);
    };
    std::vector<std::thread> workers;
    // 8 jobs for 3 commands start 3 threads; 0 jobs still start one.
    const int n = std::max(1, std::min<int>(jobs, int(commands.size())));
    for (int k = 0; k < n; ++k) workers.emplace_back(worker);
    for (auto& w : workers) w.join();
    return codes;
}

RunOutcome readRunOutcome(const std::filesystem::path& eventLog) {
    RunOutcome out;
    std::ifstream in(eventLog);
    double started = -1;
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // A malformed line gives a discarded value instead of an exception, and the object test
        // skips it.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        const std::string name = e.value("event", "");
        if (name == "camera started" && started < 0) {
            started = e.value("time", 0.0);
        } else if (name == "vehicle hurt" && !ended) {
            out.damage += e.value("damage", 0);
        } else if (name == "vehicle destroyed") {
            out.destroyed = true;
        } else if (name == "level end" && !ended) {
            ended = true;
            out.ran = true;
            out.win = e.value("win", false);
            // A start at 3 and an end at 45 give 42; with no start seen, -1 becomes 0 and the raw
            // time stands.
            out.endSeconds = e.value("time", 0.0) - std::max(0.0, started);
        } else if (name == "progress saved") {
            out.stars = e.value("Stars", 0);
        }
    }
    return out;
}

}  // namespace tf
