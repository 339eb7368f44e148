// Two runs of the game on one settings file: each commit merges this run's changes into what
// the other run saved, under a lock, so neither undoes the other.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_folder.h"
#include "progress/progress_rules.h"

namespace tf {
namespace {

using testing::TempFolder;
using testing::writeText;

Store gameStore(const std::filesystem::path& path) {
    Store s(path);
    s.setMergeRules(savedKeyMergeRule);
    return s;
}

// Two stores on one file save alternately, each from what it read at start: every run's stars
// are kept, a purchase subtracts from the sum, progress never goes back, and a plain setting
// takes the last run's value.
TEST(StoreMerge, TwoRunsSavingAlternatelyKeepBothRunsChanges) {
    TempFolder dir;
    const auto path = dir / "prefs";
    writeText(path, std::string(kPrefsHeader) + "\nStars=890\ncompleted=1\nstars_earned=890\n");
    Store a = gameStore(path);
    Store b = gameStore(path);

    recordWin(a, 2, 900);  // a wins level 2
    ASSERT_TRUE(a.commit());
    recordWin(b, 1, 965);  // b, which never saw a's win, wins level 1 again
    ASSERT_TRUE(b.commit());
    EXPECT_EQ(b.get("Stars", 0), 890 + 900 + 965) << "b reads the merged file as its own";
    EXPECT_EQ(b.get("completed", 0), 2) << "b's own 1 does not lower a's 2";

    // a buys an upgrade from its balance as it last saw it, and switches the sound off.
    a.set("Stars", a.get("Stars", 0) - 1500);
    a.set(upgradeKey(1, 1), 1);
    a.set("sound", 0);
    ASSERT_TRUE(a.commit());
    b.set("sound", 1);
    b.set(upgradeKey(1, 1), 0);  // a stale or broken write never takes a purchase back
    ASSERT_TRUE(b.commit());

    Store after(path);
    EXPECT_EQ(after.get("Stars", 0), 890 + 900 + 965 - 1500);
    EXPECT_EQ(after.get("stars_earned", 0), 890 + 900 + 965);
    EXPECT_EQ(after.get("completed", 0), 2);
    EXPECT_EQ(after.get(upgradeKey(1, 1), 0), 1);
    EXPECT_EQ(after.get("sound", -1), 1) << "a plain setting: the last run's value";

    // A balance spent twice over by two runs meeting in the file stops at 0.
    Store c = gameStore(path), d = gameStore(path);
    c.set("Stars", 0);
    d.set("Stars", 0);
    ASSERT_TRUE(c.commit());
    ASSERT_TRUE(d.commit());
    EXPECT_EQ(Store(path).get("Stars", -1), 0);
}

// Two processes win at the same time, again and again: every win's stars arrive.
TEST(StoreMerge, TwoProcessesWinningAtOnceLoseNoStars) {
    TempFolder dir;
    const auto path = dir / "prefs";
    constexpr int kWins = 40;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Store s = gameStore(path);
            for (int i = 0; i < kWins; ++i) {
                recordWin(s, 1 + child, 10 + child);
                if (!s.commit()) ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Store after(path);
    EXPECT_EQ(after.get("Stars", 0), kWins * 10 + kWins * 11);
    EXPECT_EQ(after.get("stars_earned", 0), kWins * 10 + kWins * 11);
    EXPECT_EQ(after.get("completed", 0), 2);
}

}  // namespace
}  // namespace tf
