// The balance of a level as people meet it: the game itself, run headless many times at once,
// played by the autopilot's two settings (the expert, and the human with a person's reaction
// and aim) with the range's first vehicle at every upgrade, and held still, over seeds 1 to 10.
// The table gives wins, life lost and the stars a win saves; the rules say what a finished
// level of the range must give people (docs/levels.md).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tf {

struct BalanceOptions {
    std::string game;          // the threefronts program
    int jobs = 8;              // runs at a time
    int seeds = 10;            // seeds 1 to this
    float vehicleLife = 10;    // the first vehicle's life, for the life lost
    double playSeconds = 120;  // the scroll's length: a still run is stopped well after it
};

struct BalanceRow {
    std::string bot;  // "human", "expert"
    int upgrade = 0;
    int wins = 0, runs = 0;
    double lifeLost = 0;     // median over all runs, in % of the vehicle's life
    double lossSeconds = 0;  // median time of the losses, from the first touch (0: none)
    int starsMedian = 0;     // median stars saved over the wins (0: none)
};

struct BalanceRule {
    std::string text;
    bool pass = false;
};

struct BalanceReport {
    int index = 0;
    int place = 0;        // its place in its range of five: 1 to 5
    int targetStars = 0;  // what a good run should earn: 800 + 150 × level
    std::vector<BalanceRow> rows;
    int stillLosses = 0, stillRuns = 0;
    std::vector<BalanceRule> rules;
    std::vector<std::string> problems;  // runs that failed to run at all

    bool passed() const;
    const BalanceRow* row(const std::string& bot, int upgrade) const;
    nlohmann::json toJson() const;
    std::string table() const;
};

BalanceReport checkBalance(const std::string& sceneFile, int index, const BalanceOptions& opt);

}  // namespace tf
