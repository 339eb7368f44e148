/*
 * Finds the scene file of each numbered level and, once the caller has filled in a report and a
 * balance for each, turns the results into a text table. A level without exactly one file carries
 * a problem text from the start, which fails it and stands as its verdict. The verdict and the
 * fault shown beside it test the same conditions, so the two must change together.
 */
#include "level_check/whole_game.h"

#include <iomanip>
#include <sstream>

#include "platform/data/assets.h"

namespace tf {

std::vector<GameLevel> gameLevels() {
    std::vector<GameLevel> out;
    for (int index = 1; index <= kGameLevels; ++index) {
        GameLevel level;
        level.index = index;
        const auto files = sceneFiles(index);
        char prefix[16];
        // Level 3 gives "03_", used here only to word the problem.
        std::snprintf(prefix, sizeof prefix, "%02d_", index);
        if (files.empty())
            level.problem = std::string("no scene ") + prefix + "*.json in " +
                            (assetsRoot() / "scenes").string();
        else if (files.size() > 1)
            level.problem = std::to_string(files.size()) + " files claim scene " + prefix +
                            "*.json in " + (assetsRoot() / "scenes").string();
        else
            level.file = files.front().string();
        out.push_back(level);
    }
    return out;
}

bool GameLevelResult::passed() const {
    return level.problem.empty() && report.ok() && report.balanced() && balanced &&
           balance.passed();
}

namespace {

// The first thing that fails the level, for its line of the table.
std::string firstFault(const GameLevelResult& r) {
    // The order matters: a level that failed early has no balance runs, so its earlier fault must
    // be named before "not balanced". Both front() calls rely on a failed check having left at
    // least one entry.
    if (!r.level.problem.empty()) return r.level.problem;
    if (!r.report.ok()) return r.report.broken.front();
    if (!r.report.balanced()) return r.report.unbalanced.front();
    if (!r.balanced) return "not balanced";
    for (const auto& p : r.balance.problems) return p;
    for (const auto& rule : r.balance.rules)
        if (!rule.pass) return rule.text;
    return "";
}

std::string wins(const BalanceReport& b, const std::string& bot, int upgrade) {
    const BalanceRow* row = b.row(bot, upgrade);
    return row ? std::to_string(row->wins) + "/" + std::to_string(row->runs) : "-";
}

}  // namespace

std::string wholeGameTable(const std::vector<GameLevelResult>& results) {
    std::ostringstream o;
    int failed = 0;
    o << "the whole game: " << results.size() << " levels\n";
    o << "  level  play     enemies  human at target  expert at 0  human at 0  still  stars "
         "(target)  verdict\n";
    for (const auto& r : results) {
        const bool ok = r.passed();
        if (!ok) ++failed;
        o << "  " << std::left << std::setw(7) << r.level.index;
        // Without balance runs there are no figures to show. One dash fills all seven columns, 9 +
        // 9 + 17 + 13 + 12 + 7 + 17 = 84, so the verdict stays aligned; a changed column width
        // must change this sum.
        if (!r.level.problem.empty() || !r.report.ok() || !r.balanced) {
            o << std::setw(84) << "-";
        } else {
            const BalanceReport& b = r.balance;
            // Integer division raises the target by one every second place: places 1 and 2 give 0,
            // 3 and 4 give 1, 15 gives 7.
            const int target = (b.place - 1) / 2;
            const BalanceRow* t = b.row("human", target);
            // A separate stream keeps the fixed format out of the table's own stream and lets the
            // number and its unit be padded as one field.
            std::ostringstream play;
            play << std::fixed << std::setprecision(0) << r.report.playSeconds << " s";
            // A width applies only to the next item written, so each cell is joined into one
            // string first.
            o << std::setw(9) << play.str() << std::setw(9) << r.report.enemies << std::setw(17)
              << ("u" + std::to_string(target) + " " + wins(b, "human", target)) << std::setw(13)
              << wins(b, "expert", 0) << std::setw(12) << wins(b, "human", 0) << std::setw(7)
              << (std::to_string(b.stillLosses) + "/" + std::to_string(b.stillRuns))
              << std::setw(17)
              << ((t && t->wins ? std::to_string(t->starsMedian) : std::string("-")) + " (" +
                  std::to_string(b.targetStars) + ")");
        }
        o << (ok ? "PASS" : "FAIL  " + firstFault(r)) << '\n';
    }
    o << (failed ? "  " + std::to_string(failed) + " of " + std::to_string(results.size()) +
                       " levels break their rules\n"
                 : std::string("  every level keeps its rules\n"));
    return o.str();
}

}  // namespace tf
