/*
 * Judges a level's difficulty by having the game play it many times without a display and holding
 * the results against fixed rules. checkBalance builds one command per bot, upgrade and seed, runs
 * them all, reads each run's event log, condenses the outcomes into one row per bot and upgrade,
 * and derives the rules from those rows. The lists of runs, commands, exit codes and outcomes are
 * matched by index, so they must keep the same order and length. The finished report can then be
 * asked for its verdict, as JSON or as a text table.
 */
#include "level_check/balance.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "level_check/runs.h"

namespace tf {

namespace fs = std::filesystem;

namespace {

// Counts upgrade 0 too, so the bots play at upgrades 0 to 5.
constexpr int kUpgrades = 6;
// The rules of a range of five levels, for the human bot unless said otherwise.
constexpr int kFirstLevelWins = 8;  // level 1 of the range at upgrade 0
// Win and loss counts here are per ten seeds and are scaled to the seeds actually run: with 5
// seeds, 6 asks for 3 wins, as 3 x 10 >= 6 x 5. The division drops the remainder, so places 1 to 5
// use upgrades 0, 0, 1, 1 and 2.
constexpr int kTargetWins = 6;      // level p at upgrade (p - 1) / 2
constexpr int kExpertWins = 8;      // the expert at upgrade 0, levels 1 to 3 of the range
constexpr int kExpertUpTo = 3;
constexpr int kLastLevelLosses = 7;  // the range's last level at upgrade 0: upgrades matter
constexpr double kStarsTolerance = 0.15;

// One play of the level; its event log is written by the game and read back once all runs have
// ended.
struct Run {
    std::string bot;
    int upgrade = 0, seed = 1;
    fs::path events;
};

// Takes a copy because it sorts. An even count averages the middle two, so 1 and 4 give 2.5; an
// empty list gives 0, which callers must tell apart from a real 0 by the number of wins or losses.
template <class T>
double median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
}

std::string str(double v, int digits = 0) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(digits) << v;
    return o.str();
}

}  // namespace

// A run that exited badly fails the report even if every rule holds, since the rules then rest on
// doubtful outcomes.
bool BalanceReport::passed() const {
    if (!problems.empty()) return false;
    for (const auto& r : rules)
        if (!r.pass) return false;
    return true;
}

// Null if there is no such row. The pointer leads into rows and is valid only until that list
// changes.
const BalanceRow* BalanceReport::row(const std::string& bot, int upgrade) const {
    for (const auto& r : rows)
        if (r.bot == bot && r.upgrade == upgrade) return &r;
    return nullptr;
}

BalanceReport checkBalance(const std::string& sceneFile, int index, const BalanceOptions& opt) {
    BalanceReport rep;
    rep.index = index;
    // Levels count from 1 in ranges of five: level 7 has place 2, a star target of 800 + 150 x 7 =
    // 1850, and vehicle 3 as the first of its range.
    rep.place = (index - 1) % 5 + 1;
    rep.targetStars = 800 + 150 * index;
    const int firstVehicle = 2 * ((index - 1) / 5) + 1;

    // The process id and level in the name keep checks running at the same time apart. A leftover
    // folder of the same name is cleared first, so no old log can be read as a new result.
    const fs::path dir = fs::temp_directory_path() /
                         ("tf_balance_" + std::to_string(getpid()) + "_" + std::to_string(index));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // Held still: a touch starts play and the finger lifts at once.
        std::ofstream script(dir / "still.jsonl");
        // The stream closes at the end of this block, so the script is fully written before any
        // run opens it.
        script << R"({"frame": 10, "touch": {"id": 0, "x": 240, "y": 200, "phase": "began"}})"
               << "\n"
               << R"({"frame": 12, "touch": {"id": 0, "x": 240, "y": 200, "phase": "ended"}})"
               << "\n";
    }

    std::vector<Run> runs;
    std::vector<std::vector<std::string>> commands;
    // Appends to runs and commands together, which keeps their indices in step.
    auto add = [&](const std::string& bot, int upgrade, int seed) {
        // Unique for each run, so runs going on in parallel share neither an event log nor saved
        // preferences.
        const std::string tag = bot + "_" + std::to_string(upgrade) + "_" + std::to_string(seed);
        Run run{bot, upgrade, seed, dir / (tag + ".jsonl")};
        std::vector<std::string> cmd = {
            opt.game,   "--headless",         "--scene-file", sceneFile,
            "--seed",   std::to_string(seed), "--prefs",      (dir / (tag + ".prefs")).string(),
            "--events", run.events.string()};
        // Upgrades add up: upgrade 2 on vehicle 3 sets both Vehicle3Upgrade1 and Vehicle3Upgrade2,
        // while upgrade 0 sets nothing.
        for (int u = 1; u <= upgrade; ++u)
            cmd.insert(cmd.end(), {"--set", "Vehicle" + std::to_string(firstVehicle) + "Upgrade" +
                                                std::to_string(u) + "=1"});
        if (bot == "still") {
            cmd.insert(cmd.end(), {"--script", (dir / "still.jsonl").string(), "--seconds",
                                   str(opt.playSeconds + 30)});
        } else {
            // A bot stuck behind scenery after the scroll has stopped would wait for good: a
            // run that has not reached the end a good while after the scroll's is a loss.
            cmd.insert(cmd.end(), {"--autopilot", "--autopilot-skill", bot, "--seconds",
                                   str(opt.playSeconds + 90)});
        }
        runs.push_back(run);
        commands.push_back(cmd);
    };
    // Two bots at six upgrades plus the still player at upgrade 0 make 13 runs per seed, or 130
    // for ten seeds.
    for (const char* bot : {"human", "expert"})
        for (int u = 0; u < kUpgrades; ++u)
            for (int s = 1; s <= opt.seeds; ++s) add(bot, u, s);
    for (int s = 1; s <= opt.seeds; ++s) add("still", 0, s);

    const std::vector<int> codes = runAll(commands, opt.jobs);
    std::vector<RunOutcome> outcomes;
    for (size_t i = 0; i < runs.size(); ++i) {
        outcomes.push_back(readRunOutcome(runs[i].events));
        // The outcome is kept and still counts in its row; the recorded problem is what fails the
        // report.
        if (codes[i] != 0)
            rep.problems.push_back("the " + runs[i].bot + " run of seed " +
                                   std::to_string(runs[i].seed) + " at upgrade " +
                                   std::to_string(runs[i].upgrade) + " exited with code " +
                                   std::to_string(codes[i]));
    }
    // Only now, as the outcomes above were read from logs in this folder.
    fs::remove_all(dir);

    for (const char* bot : {"human", "expert"}) {
        for (int u = 0; u < kUpgrades; ++u) {
            BalanceRow row;
            row.bot = bot;
            row.upgrade = u;
            std::vector<double> lost, lossTimes;
            std::vector<int> stars;
            for (size_t i = 0; i < runs.size(); ++i) {
                if (runs[i].bot != bot || runs[i].upgrade != u) continue;
                const RunOutcome& o = outcomes[i];
                ++row.runs;
                // Damage as a percentage of the vehicle's life, from won and lost runs alike: 50
                // of 200 gives 25. The tiny floor avoids a division by zero.
                lost.push_back(100.0 * o.damage / std::max(1e-6f, opt.vehicleLife));
                // Stars are gathered from wins only and end times from losses only, so neither
                // median is blurred by the other kind of run.
                if (o.win) {
                    ++row.wins;
                    stars.push_back(o.stars);
                } else {
                    lossTimes.push_back(o.endSeconds);
                }
            }
            row.lifeLost = median(lost);
            row.lossSeconds = median(lossTimes);
            row.starsMedian = int(median(stars) + 0.5);
            rep.rows.push_back(row);
        }
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].bot != "still") continue;
        ++rep.stillRuns;
        // Running out of time is not enough: the vehicle must have been destroyed in a run that
        // took place.
        if (outcomes[i].ran && !outcomes[i].win && outcomes[i].destroyed) ++rep.stillLosses;
    }

    auto wins = [&](const std::string& bot, int u) {
        const BalanceRow* r = rep.row(bot, u);
        return r ? r->wins : 0;
    };
    const int n = opt.seeds;
    const int target = (rep.place - 1) / 2;
    auto of = [&](int k) { return " (" + std::to_string(k) + " of " + std::to_string(n) + ")"; };
    // At place 1 the target upgrade is 0 as well, so this stricter rule stands beside the general
    // one that follows.
    if (rep.place == 1)
        rep.rules.push_back({"the human bot wins at upgrade 0 in at least " +
                                 std::to_string(kFirstLevelWins) + " of " + std::to_string(n) +
                                 of(wins("human", 0)),
                             wins("human", 0) * 10 >= kFirstLevelWins * n});
    rep.rules.push_back({"the human bot wins at upgrade " + std::to_string(target) +
                             " in at least " + std::to_string(kTargetWins) + " of " +
                             std::to_string(n) + of(wins("human", target)),
                         wins("human", target) * 10 >= kTargetWins * n});
    if (rep.place <= kExpertUpTo)
        rep.rules.push_back({"the expert bot wins at upgrade 0 in at least " +
                                 std::to_string(kExpertWins) + " of " + std::to_string(n) +
                                 of(wins("expert", 0)),
                             wins("expert", 0) * 10 >= kExpertWins * n});
    if (rep.place == 5) {
        const int losses = n - wins("human", 0);
        rep.rules.push_back({"the human bot loses at upgrade 0 in at least " +
                                 std::to_string(kLastLevelLosses) + " of " + std::to_string(n) +
                                 of(losses),
                             losses * 10 >= kLastLevelLosses * n});
    }
    // Every still run must end in destruction, and at least one must exist; with no seeds, 0 of 0
    // would otherwise pass.
    rep.rules.push_back({"a player who holds still is shot down" + of(rep.stillLosses),
                         rep.stillLosses == rep.stillRuns && rep.stillRuns > 0});
    const BalanceRow* t = rep.row("human", target);
    const int stars = t ? t->starsMedian : 0;
    // Adding 0.5 before the cut rounds to the nearest star: a target of 1100 allows 935 to 1265.
    const int lo = int(rep.targetStars * (1 - kStarsTolerance) + 0.5);
    const int hi = int(rep.targetStars * (1 + kStarsTolerance) + 0.5);
    // Without a win the median is a 0 that means nothing, so the rule asks for at least one.
    rep.rules.push_back({"a good run earns about " + std::to_string(rep.targetStars) +
                             " stars: the human bot's median at upgrade " + std::to_string(target) +
                             " lies within " + std::to_string(lo) + " to " + std::to_string(hi) +
                             " (" + std::to_string(stars) + ")",
                         t && t->wins > 0 && stars >= lo && stars <= hi});
    return rep;
}

nlohmann::json BalanceReport::toJson() const {
    nlohmann::json rowsJson = nlohmann::json::array();
    for (const auto& r : rows)
        rowsJson.push_back({{"bot", r.bot},
                            {"upgrade", r.upgrade},
                            {"wins", r.wins},
                            {"runs", r.runs},
                            {"lifeLost", r.lifeLost},
                            {"lossSeconds", r.lossSeconds},
                            {"starsMedian", r.starsMedian}});
    nlohmann::json rulesJson = nlohmann::json::array();
    for (const auto& r : rules) rulesJson.push_back({{"rule", r.text}, {"pass", r.pass}});
    return {{"index", index},         {"targetStars", targetStars},
            {"rows", rowsJson},       {"stillLosses", stillLosses},
            {"stillRuns", stillRuns}, {"rules", rulesJson},
            {"problems", problems},   {"passed", passed()}};
}

std::string BalanceReport::table() const {
    std::ostringstream o;
    // The report does not store the seed count, so it is taken from the first row's runs, with 0
    // for an empty report.
    o << "  balance (seeds 1-" << (rows.empty() ? 0 : rows[0].runs)
      << ", the range's first vehicle; a good run earns about " << targetStars << " stars)\n";
    o << "    bot     upgrade  wins   life lost  lost at   stars (wins)\n";
    for (const auto& r : rows) {
        // A width applies only to the next item written, so parts such as "7/10" are joined into
        // one string first to be padded as a single column. A dash stands where the median had no
        // runs behind it.
        o << "    " << std::left << std::setw(8) << r.bot << std::setw(9) << r.upgrade
          << std::setw(7) << (std::to_string(r.wins) + "/" + std::to_string(r.runs))
          << std::setw(11) << (str(r.lifeLost) + " %") << std::setw(10)
          << (r.wins < r.runs ? str(r.lossSeconds) + " s" : std::string("-"))
          << (r.wins > 0 ? std::to_string(r.starsMedian) : std::string("-")) << '\n';
    }
    o << "    held still: shot down in " << stillLosses << " of " << stillRuns << '\n';
    for (const auto& r : rules) o << "  " << (r.pass ? "PASS" : "FAIL") << "  " << r.text << '\n';
    for (const auto& p : problems) o << "  PROBLEM  " << p << '\n';
    return o.str();
}

}  // namespace tf
