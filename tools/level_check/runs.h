// Runs many copies of the game at once: each command is one program and its arguments, its
// output thrown away. At most `jobs` run at a time; returns each command's exit code in order
// (-1 when it could not start or did not exit normally).
#pragma once

#include <string>
#include <vector>

namespace tf {

std::vector<int> runAll(const std::vector<std::vector<std::string>>& commands, int jobs);

}  // namespace tf
