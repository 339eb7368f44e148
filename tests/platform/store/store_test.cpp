/*
 * Exercises Store against real files: values are set and read in memory, commit() saves them, and
 * a second Store on the same path shows what reached the disk. The tests put a missing, damaged,
 * unreadable or unwritable file at that path, then check what commit() returns, what the file
 * holds and how many log lines came out. Tests that touch the disk work in a TempFolder, and
 * LogLines gathers the complaints. The last test covers the default path, which depends on
 * environment variables.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/temp_folder.h"

namespace tf {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

const std::string kFileHead = std::string(kPrefsHeader) + "\n";

// Collects what a Store logs. The function from fn() holds a pointer to this object, so a LogLines
// must outlive the Store that uses it and stay where it is; the tests declare it first for that
// reason.
struct LogLines {
    std::vector<std::string> lines;
    Store::LogFn fn() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(Store, ReadsSeeWritesAtOnceAndAbsentKeysGiveTheDefault) {
    // Without a path the store lives in memory, and commit() at the end still succeeds.
    Store store;
    EXPECT_EQ(store.get("Stars", 42), 42);
    EXPECT_FALSE(store.has("Stars"));
    // Zero is a stored value like the others: has() turns true and get() no longer falls back to
    // 42.
    store.set("Stars", 0);
    EXPECT_TRUE(store.has("Stars"));
    EXPECT_EQ(store.get("Stars", 42), 0);
    EXPECT_FALSE(store.has("stars"));  // keys are case-sensitive
    store.set("Stars", -3);
    store.set("music", 1);
    EXPECT_EQ(store.get("Stars", 42), -3);
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"Stars", -3}, {"music", 1}}));
    EXPECT_TRUE(store.commit());
}

TEST(Store, SavesTheWholeMapAndReadsItBackAfterARestart) {
    TempFolder dir;
    // Three folder levels are missing here, so the save has to create them before it can write the
    // file.
    auto path = dir.path() / "not" / "yet" / "there" / "prefs";
    LogLines log;
    {
        Store store(path, log.fn());
        store.set("sound", 0);
        store.set("Stars", 2147483647);
        store.set("completed", -2147483648);
        ASSERT_TRUE(store.commit());
    }
    EXPECT_EQ(readText(path), kFileHead + "Stars=2147483647\ncompleted=-2147483648\nsound=0\n");
    // A finished save leaves no ".tmp" file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    {
        Store store(path, log.fn());
        EXPECT_EQ(store.all(),
                  (std::map<std::string, int>{
                      {"Stars", 2147483647}, {"completed", -2147483648}, {"sound", 0}}));
        // A later save rewrites every key read at start, not just the one that changed.
        store.set("music", 1);
        ASSERT_TRUE(store.commit());
    }
    // Three keys read at start plus "music".
    EXPECT_EQ(Store(path).all().size(), 4u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Store, CommitTouchesTheDiskOnlyAfterAChange) {
    TempFolder dir;
    auto path = dir / "prefs";
    Store store(path);
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(std::filesystem::exists(path));  // a fresh store writes nothing unasked

    store.set("quality", 2);
    ASSERT_TRUE(store.commit());
    // With the file gone, a commit that wrote anything would bring it back, so its absence below
    // proves that the disk was left alone.
    std::filesystem::remove(path);
    EXPECT_TRUE(store.commit());
    store.set("quality", 2);  // the value it already holds
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(std::filesystem::exists(path));

    store.set("quality", 1);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(Store(path).get("quality", -1), 1);
    // Five commits, two saves: one for quality 2 and one for quality 1. The others had no change
    // to write.
    EXPECT_EQ(store.writes(), 2u);  // what a mirroring host copies out: only real saves
}

TEST(Store, MissingFileIsAFreshStoreWithoutComplaint) {
    TempFolder dir;
    LogLines log;
    Store store(dir / "prefs", log.fn());
    EXPECT_TRUE(store.all().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(Store, BrokenFileIsReadAsFarAsValidAndReportedOnce) {
    struct Case {
        const char* name;
        const char* rest;  // from line 3 on
    };
    const Case cases[] = {
        {"truncated line", "music=1"},
        {"not a number", "music=on\nsound=0\n"},
        {"overflow", "music=2147483648\nsound=0\n"},
        {"missing '='", "music 1\nsound=0\n"},
        {"empty key", "=1\nsound=0\n"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        auto path = dir / "prefs";
        std::string original = kFileHead + "Stars=5\n" + c.rest;
        writeText(path, original);
        LogLines log;
        Store store(path, log.fn());

        EXPECT_EQ(store.all(), (std::map<std::string, int>{{"Stars", 5}})) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        // rfind with start position 0 can match only at the beginning, which makes this a "starts
        // with" check.
        EXPECT_EQ(log.lines[0].rfind(path.string() + ":3: ", 0), 0u) << log.lines[0];

        // Nothing is rewritten until the game writes; then the original is kept aside.
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(readText(path), original) << c.name;
        store.set("Stars", 6);
        ASSERT_TRUE(store.commit()) << c.name;
        // The new file holds only what was read plus the change. In the "not a number" case the
        // valid sound=0 after the bad line is dropped from it and survives in the ".broken" copy
        // alone.
        EXPECT_EQ(readText(path.string() + ".broken"), original) << c.name;
        EXPECT_EQ(readText(path), kFileHead + "Stars=6\n") << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

TEST(Store, KeptBrokenCopyIsWrittenOnlyOnce) {
    TempFolder dir;
    auto path = dir / "prefs";
    writeText(path, kFileHead + "Stars=5\nbroken\n");
    Store store(path);
    store.set("Stars", 6);
    ASSERT_TRUE(store.commit());
    // Removing the copy makes a second one visible. The first commit replaced the damaged file
    // with a good one, so the next commit has nothing to keep aside.
    std::filesystem::remove(path.string() + ".broken");
    store.set("Stars", 7);
    ASSERT_TRUE(store.commit());
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".broken"));
}

// A file that exists but cannot be read may still hold the player's progress: the session
// runs on defaults and never overwrites it.
TEST(Store, UnreadableFileGivesOneLineAnEmptyStoreAndIsLeftAlone) {
    TempFolder dir;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they get
        // the path as an argument.
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"too large",
         [](const std::filesystem::path& p) {
             // The filler alone is kMaxFileBytes long, so the header in front pushes the file over
             // the limit.
             writeText(p, kFileHead + std::string(Store::kMaxFileBytes, 'x'));
         }},
    };
    for (const Case& c : cases) {
        auto path = dir / c.name;
        c.make(path);
        auto before = std::filesystem::status(path).type();
        // The size is asked for regular files alone, as file_size gives no portable answer for a
        // folder. Zero marks the folder case, and the size check below is skipped for it.
        auto size = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;

        LogLines log;
        Store store(path, log.fn());
        EXPECT_TRUE(store.all().empty()) << c.name;
        store.set("Stars", 9);
        EXPECT_EQ(store.get("Stars", 0), 9) << c.name;
        // The change stays readable in memory but cannot be saved, so both commits fail. The load
        // and the two failed commits together give one log line.
        EXPECT_FALSE(store.commit()) << c.name;
        EXPECT_FALSE(store.commit()) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(std::filesystem::status(path).type(), before) << c.name;
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(path), size) << c.name;
        }
    }
}

TEST(Store, FailingSaveIsReportedOnceAndRetriedUntilItWorks) {
    TempFolder dir;
    auto blocker = dir / "threefronts";
    // A regular file stands where the parent folder belongs, so no save can get through, whatever
    // rights the user running the test has.
    writeText(blocker, "a file where the folder should be");
    auto path = blocker / "prefs";

    LogLines log;
    Store store(path, log.fn());
    store.set("Stars", 100);
    EXPECT_FALSE(store.commit());
    store.set("Stars", 200);
    EXPECT_FALSE(store.commit());
    EXPECT_FALSE(store.commit());
    // Three failed commits, one line: a game that commits every frame would otherwise flood its
    // log.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store.get("Stars", 0), 200);
    EXPECT_EQ(store.writes(), 0u);

    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.commit());  // nothing new was written: the failed save is still pending
    // The retry writes the latest value, 200. The 100 from the first failed commit never reaches
    // the disk, and writes() counts one save.
    EXPECT_EQ(Store(path).get("Stars", 0), 200);
    EXPECT_EQ(store.writes(), 1u);
}

TEST(Store, ReadOnlyFolderFailsWithoutLosingTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempFolder dir;
    auto path = dir / "prefs";
    writeText(path, kFileHead + "Stars=5\n");
    ::chmod(dir.path().c_str(), 0555);

    LogLines log;
    Store store(path, log.fn());
    store.set("Stars", 6);
    // Mode 0555 lets the file be read but no new entry be made in the folder. The old contents
    // must survive each failed attempt. TempFolder gives the rights back when it cleans up.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store.commit());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(readText(path), kFileHead + "Stars=5\n");
}

TEST(Store, RefusesKeysTheFileCannotHold) {
    TempFolder dir;
    auto path = dir / "prefs";
    LogLines log;
    Store store(path, log.fn());
    // Written out, "a=b" would become the line "a=b=1", whose value does not parse, and the next
    // start would stop reading there. Such keys are dropped in set(), with one log line for all
    // three, and they do not make the later commit fail.
    for (const char* key : {"a=b", "", "two\nlines"}) {
        store.set(key, 1);
        EXPECT_FALSE(store.has(key)) << key;
    }
    EXPECT_EQ(log.lines.size(), 1u);
    store.set("fine", 1);
    ASSERT_TRUE(store.commit());
    LogLines reread;
    EXPECT_EQ(Store(path, reread.fn()).all(), (std::map<std::string, int>{{"fine", 1}}));
    EXPECT_TRUE(reread.lines.empty());
}

// Sets an environment variable, or unsets it when the value is null, and puts the former state
// back at the end of the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Kept as a pointer, not a copy, so the name must outlive this object; the tests pass
    // literals.
    const char* name_;
    // Empty means the variable was not set at all, which is different from set to "".
    std::optional<std::string> old_;
};

TEST(Store, DefaultPathFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // XDG_DATA_HOME counts when it is an absolute path. Unset, empty and relative values fall back
    // to .local/share under HOME.
    const Case cases[] = {
        {"/data", "/data/threefronts/prefs"},
        {nullptr, "/home/pilot/.local/share/threefronts/prefs"},
        {"", "/home/pilot/.local/share/threefronts/prefs"},
        {"relative/dir", "/home/pilot/.local/share/threefronts/prefs"},
    };
    ScopedEnv home("HOME", "/home/pilot");
    for (const Case& c : cases) {
        // Restored at the end of each pass, so one case does not leak into the next.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Store::defaultPath(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace tf
