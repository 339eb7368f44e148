// The whole game at once: every level scene the game ships (1 to 15, as committed in the
// assets folder, nothing built), each checked and balanced as on its own, then one line per
// level in a table that says which levels break their rules. A level that is missing, or
// claimed by two files, is a failure of the whole game like a broken one.
#pragma once

#include <string>
#include <vector>

#include "level_check/balance.h"
#include "level_check/level_report.h"

namespace tf {

constexpr int kGameLevels = 15;

struct GameLevel {
    int index = 0;
    std::string file;     // empty when the level has no single scene file
    std::string problem;  // why it has none
};

// Levels 1 to 15 of the assets folder in use, in order.
std::vector<GameLevel> gameLevels();

struct GameLevelResult {
    GameLevel level;
    LevelReport report;
    BalanceReport balance;
    bool balanced = false;  // the balance runs were made (the scene loaded and kept its rules)

    bool passed() const;
};

// One line per level: its place, length, enemies, the wins that its rules ask for, the stars a
// good run saves against the target, and PASS or FAIL with the first rule it breaks.
std::string wholeGameTable(const std::vector<GameLevelResult>& results);

}  // namespace tf
