// The firing range of docs/weapons.md, run by the real program as the page shows it: a tap
// switches the set on, the first burst comes after the start delay and the interval, and three
// damaging hits of 2 destroy the crate of life 6.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> runRange() {
    const std::string cmd = std::string(TF_BINARY) + " --headless --scene-file " TF_FIXTURES
                                                     "/weapons_range.json --script " TF_FIXTURES
                                                     "/weapons_range_script.jsonl"
                                                     " --frames 120 --events - 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        EXPECT_EQ(pclose(p), 0);
    }
    std::vector<nlohmann::json> events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
}

TEST(FiringRange, TheDocumentedRunShootsTheCrateDown) {
    const auto events = runRange();
    int firstShot = -1, destroyed = -1, hits = 0;
    for (const auto& e : events) {
        if (e.is_discarded()) continue;
        if (firstShot < 0 && e["event"] == "sound played" && e["object"] == "Guns/Twin")
            firstShot = e["frame"];
        if (e["event"] == "projectile hit") {
            EXPECT_EQ(e["target"], "Crate");
            EXPECT_EQ(e["damage"], 2);
            ++hits;
        }
        if (e["event"] == "enemy destroyed" && e["object"] == "Crate") destroyed = e["frame"];
    }
    // Clicked in frame 6 (t 0.1): 0.2 s of start delay and 0.5 s of interval later.
    EXPECT_EQ(firstShot, 49);
    EXPECT_EQ(hits, 3);
    EXPECT_GT(destroyed, firstShot);
}

}  // namespace
