// level_check [--json] [--balance] [--jobs N] [--game PATH] SCENE_FILE...
// Reports each level; exit code 1 when one breaks a scene rule or, with --balance, misses a
// pacing rule of a finished level or a rule of the balance table (the bots' runs of the game,
// PATH or the threefronts beside this program, N at a time).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "level_check/balance.h"
#include "level_check/level_report.h"

namespace {

// The game program beside this one: both are built into the same folder.
std::string gameBesideUs() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("threefronts") : (exe.parent_path() / "threefronts").string();
}

int usage() {
    std::fprintf(stderr,
                 "usage: level_check [--json] [--balance] [--jobs N] [--game PATH] "
                 "SCENE_FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false, balance = false;
    tf::BalanceOptions opt;
    opt.game = gameBesideUs();
    // The bots' runs share the machine: leave some of it to everything else.
    opt.jobs = std::max(1, std::min(10, int(std::thread::hardware_concurrency()) - 2));
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--balance") {
            balance = true;
        } else if (a == "--jobs" && i + 1 < argc) {
            opt.jobs = std::atoi(argv[++i]);
            if (opt.jobs < 1) return usage();
        } else if (a == "--game" && i + 1 < argc) {
            opt.game = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return usage();
    if (balance && !std::filesystem::exists(opt.game)) {
        std::fprintf(stderr, "level_check: no game program at %s (use --game PATH)\n",
                     opt.game.c_str());
        return 2;
    }

    int failures = 0;
    nlohmann::json all = nlohmann::json::array();
    for (const std::string& file : files) {
        const std::string base = std::filesystem::path(file).filename().string();
        const int index = base.size() > 2 && std::isdigit(base[0]) && std::isdigit(base[1])
                              ? (base[0] - '0') * 10 + (base[1] - '0')
                              : 0;
        const tf::LevelReport r = tf::checkLevel(file, index);
        bool failed = !r.ok() || (balance && !r.balanced());
        nlohmann::json j = r.toJson();
        std::string text = r.summary();
        if (balance && r.ok()) {
            opt.vehicleLife = r.vehicleLife.empty() ? 0 : r.vehicleLife[0];
            opt.playSeconds = r.playSeconds;
            const tf::BalanceReport b = tf::checkBalance(file, index, opt);
            failed = failed || !b.passed();
            j["balance"] = b.toJson();
            text += b.table();
        }
        if (failed) ++failures;
        if (json)
            all.push_back(j);
        else
            std::cout << text << std::flush;
    }
    if (json) std::cout << all.dump(2) << '\n';
    return failures ? 1 : 0;
}
