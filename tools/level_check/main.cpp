// level_check [--json] [--balance] [--frame-times T,T...] [--seeds N] [--jobs N] [--game PATH]
//     SCENE_FILE...
// level_check --all [--json] [--jobs N] [--game PATH]
// Reports each level; exit code 1 when one breaks a scene rule or, with --balance, misses a
// pacing rule of a finished level or a rule of the balance table (the bots' runs of the game,
// PATH or the threefronts beside this program, N at a time). --all balances the 15 level
// scenes of the assets folder as committed (it builds nothing), ends with one table of the
// whole game, and fails when any level is missing or breaks its rules. With --frame-times
// (each "1/120" of a second or milliseconds) the expert bot plays each level at every frame
// time, and the level fails when the bot fares differently at two of them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "level_check/balance.h"
#include "level_check/frame_times.h"
#include "level_check/level_report.h"
#include "level_check/whole_game.h"

namespace {

// The game program beside this one: both are built into the same folder.
std::string gameBesideUs() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("threefronts") : (exe.parent_path() / "threefronts").string();
}

int usage() {
    std::fprintf(stderr,
                 "usage: level_check [--json] [--balance] [--frame-times T,T...] [--seeds N] "
                 "[--jobs N] [--game PATH] SCENE_FILE...\n"
                 "       level_check --all [--json] [--jobs N] [--game PATH]\n");
    return 2;
}

// The scene's number from its file name, NN_name.json (0 when it has none).
int indexOf(const std::string& file) {
    const std::string base = std::filesystem::path(file).filename().string();
    return base.size() > 2 && std::isdigit(base[0]) && std::isdigit(base[1])
               ? (base[0] - '0') * 10 + (base[1] - '0')
               : 0;
}

// One level's report and, when asked and the scene keeps its rules, its balance; `text` and
// `json` get what is printed of it.
tf::GameLevelResult checkOne(const tf::GameLevel& level, bool balance, tf::BalanceOptions opt,
                             std::string& text, nlohmann::json& json) {
    tf::GameLevelResult result;
    result.level = level;
    if (!level.problem.empty()) {
        text = "level " + std::to_string(level.index) + ": " + level.problem + "\n";
        json = {{"index", level.index}, {"problem", level.problem}};
        return result;
    }
    result.report = tf::checkLevel(level.file, level.index);
    json = result.report.toJson();
    text = result.report.summary();
    if (balance && result.report.ok()) {
        const auto& r = result.report;
        opt.vehicleLife = r.vehicleLife.empty() ? 0 : r.vehicleLife[0];
        opt.playSeconds = r.playSeconds;
        result.balance = tf::checkBalance(level.file, level.index, opt);
        result.balanced = true;
        json["balance"] = result.balance.toJson();
        text += result.balance.table();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false, balance = false, all = false;
    tf::BalanceOptions opt;
    opt.game = gameBesideUs();
    // The bots' runs share the machine: leave some of it to everything else.
    opt.jobs = std::max(1, std::min(10, int(std::thread::hardware_concurrency()) - 2));
    std::vector<std::string> files;
    std::vector<double> frameTimes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--balance") {
            balance = true;
        } else if (a == "--all") {
            all = balance = true;
        } else if (a == "--jobs" && i + 1 < argc) {
            opt.jobs = std::atoi(argv[++i]);
            if (opt.jobs < 1) return usage();
        } else if (a == "--frame-times" && i + 1 < argc) {
            if (!tf::parseFrameTimes(argv[++i], frameTimes)) return usage();
        } else if (a == "--seeds" && i + 1 < argc) {
            opt.seeds = std::atoi(argv[++i]);
            if (opt.seeds < 1) return usage();
        } else if (a == "--game" && i + 1 < argc) {
            opt.game = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() != all) return usage();
    if ((balance || !frameTimes.empty()) && !std::filesystem::exists(opt.game)) {
        std::fprintf(stderr, "level_check: no game program at %s (use --game PATH)\n",
                     opt.game.c_str());
        return 2;
    }

    std::vector<tf::GameLevel> levels;
    if (all) {
        levels = tf::gameLevels();
    } else {
        for (const std::string& file : files) levels.push_back({indexOf(file), file, ""});
    }
    int failures = 0;
    std::vector<tf::GameLevelResult> results;
    nlohmann::json out = nlohmann::json::array();
    for (const tf::GameLevel& level : levels) {
        std::string text;
        nlohmann::json j;
        results.push_back(checkOne(level, balance, opt, text, j));
        const tf::GameLevelResult& r = results.back();
        bool failed = !r.level.problem.empty() || !r.report.ok() ||
                      (balance && (!r.report.balanced() || !r.balance.passed()));
        if (!frameTimes.empty() && r.level.problem.empty() && r.report.ok()) {
            tf::FrameTimeOptions f;
            f.game = opt.game;
            f.jobs = opt.jobs;
            f.seeds = opt.seeds;
            f.vehicleLife = r.report.vehicleLife.empty() ? 0 : r.report.vehicleLife[0];
            const tf::FrameTimeReport t =
                tf::checkFrameTimes(level.file, level.index, frameTimes, f);
            failed = failed || !t.passed();
            j["frameTimes"] = t.toJson();
            text += t.table();
        }
        if (failed) ++failures;
        if (json)
            out.push_back(j);
        else
            std::cout << text << std::flush;
    }
    if (json)
        std::cout << out.dump(2) << '\n';
    else if (all)
        std::cout << tf::wholeGameTable(results) << std::flush;
    return failures ? 1 : 0;
}
