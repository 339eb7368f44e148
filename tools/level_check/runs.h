// Runs many copies of the game at once: each command is one program and its arguments, its
// output thrown away. At most `jobs` run at a time; returns each command's exit code in order
// (-1 when it could not start or did not exit normally).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tf {

std::vector<int> runAll(const std::vector<std::vector<std::string>>& commands, int jobs);

// What one run's event log says: how the level ended, the damage the vehicle took until then,
// the stars the win saved.
struct RunOutcome {
    bool ran = false;  // the level ended
    bool win = false, destroyed = false;
    double damage = 0;
    double endSeconds = 0;  // from the camera's start (the first touch) to the level's end
    int stars = 0;
};
RunOutcome readRunOutcome(const std::filesystem::path& eventLog);

}  // namespace tf
