// level_check [--json] [--balance] SCENE_FILE... : reports each level; exit code 1 when one
// breaks a scene rule or, with --balance, misses a pacing rule of a finished level.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "level_check/level_report.h"

int main(int argc, char** argv) {
    bool json = false, balance = false;
    int failures = 0, files = 0;
    nlohmann::json all = nlohmann::json::array();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
            continue;
        }
        if (std::strcmp(argv[i], "--balance") == 0) {
            balance = true;
            continue;
        }
        const std::string file = argv[i];
        const std::string base = std::filesystem::path(file).filename().string();
        const int index = base.size() > 2 && std::isdigit(base[0]) && std::isdigit(base[1])
                              ? (base[0] - '0') * 10 + (base[1] - '0')
                              : 0;
        const tf::LevelReport r = tf::checkLevel(file, index);
        ++files;
        if (!r.ok() || (balance && !r.balanced())) ++failures;
        if (json)
            all.push_back(r.toJson());
        else
            std::cout << r.summary();
    }
    if (files == 0) {
        std::fprintf(stderr, "usage: level_check [--json] [--balance] SCENE_FILE...\n");
        return 2;
    }
    if (json) std::cout << all.dump(2) << '\n';
    return failures ? 1 : 0;
}
