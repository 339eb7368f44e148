/*
 * Checks the settings text format in both directions: formatPrefs turns a map into a header line
 * and one key=value line per entry, and parsePrefs turns such text back into a map and an optional
 * problem. Good text is compared byte for byte, while damaged text is checked for the entries that
 * survive and the line that gets the blame. The key rules and the quoting for log lines have tests
 * of their own. No file is touched, as the text lives in strings.
 */
#include "platform/store/prefs_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tf {
namespace {

// kPrefsHeader has no line end of its own, which lets the Windows test below put "\r\n" after it.
const std::string kHead = std::string(kPrefsHeader) + "\n";

TEST(PrefsFormat, WritesHeaderThenSortedLinesAndReadsThemBack) {
    // Edge values on purpose: both ends of int, zero, spaces in a key and bytes above 0x7f. The
    // key starting with '#' must come back as an entry, though the header line starts with '#'
    // too.
    PrefsMap values{{"sound", 1},
                    {"Stars", INT_MAX},
                    {"completed", INT_MIN},
                    {"a key with spaces", -7},
                    {"Vehicle3Upgrade2", 0},
                    {"#not a comment", 3},
                    {"caf\xc3\xa9", 4}};
    std::string text = formatPrefs(values);
    // Byte order: upper case before lower case, so "Stars" precedes "completed".
    EXPECT_EQ(text, kHead +
                        "#not a comment=3\n"
                        "Stars=2147483647\n"
                        "Vehicle3Upgrade2=0\n"
                        "a key with spaces=-7\n"
                        "caf\xc3\xa9=4\n"
                        "completed=-2147483648\n"
                        "sound=1\n");
    ParsedPrefs back = parsePrefs(text);
    EXPECT_FALSE(back.problem);
    EXPECT_EQ(back.values, values);
}

TEST(PrefsFormat, EmptyStoreIsJustTheHeader) {
    EXPECT_EQ(formatPrefs({}), kHead);
    ParsedPrefs back = parsePrefs(kHead);
    EXPECT_FALSE(back.problem);
    EXPECT_TRUE(back.values.empty());
}

TEST(PrefsFormat, AcceptsWindowsLineEnds) {
    ParsedPrefs parsed = parsePrefs(std::string(kPrefsHeader) + "\r\nStars=5\r\nsound=0\r\n");
    EXPECT_FALSE(parsed.problem);
    EXPECT_EQ(parsed.values, (PrefsMap{{"Stars", 5}, {"sound", 0}}));
}

// Every broken file keeps what precedes the first broken line and names that line.
TEST(PrefsFormat, StopsAtTheFirstBrokenLine) {
    struct Case {
        const char* name;
        std::string text;
        PrefsMap kept;
        int line;
        const char* says;
    };
    const PrefsMap one{{"Stars", 5}};
    const std::string ok = kHead + "Stars=5\n";
    // A last line without its newline is refused even when it would parse, since "zz=12" could be
    // the start of "zz=123". A duplicate key keeps the first value, 5 and not 7. The range cases
    // sit one past INT_MAX and one below INT_MIN, and the huge one does not fit 64 bits either.
    const Case cases[] = {
        {"cut mid-line", ok + "music=1", one, 3, "cut short"},
        {"cut mid-value", ok + "sound=1\nzz=12", {{"Stars", 5}, {"sound", 1}}, 4, "cut short"},
        {"not a number", ok + "sound=on\nzz=1\n", one, 3, "not a decimal"},
        {"trailing junk", ok + "sound=1x\n", one, 3, "not a decimal"},
        {"space in value", ok + "sound= 1\n", one, 3, "not a decimal"},
        {"plus sign", ok + "sound=+1\n", one, 3, "not a decimal"},
        {"empty value", ok + "sound=\n", one, 3, "not a decimal"},
        {"second '='", ok + "sound=1=2\n", one, 3, "not a decimal"},
        {"over max", ok + "Stars2=2147483648\n", one, 3, "32-bit range"},
        {"under min", ok + "Stars2=-2147483649\n", one, 3, "32-bit range"},
        {"huge", ok + "Stars2=99999999999999999999\n", one, 3, "32-bit range"},
        {"no '='", ok + "sound 1\nzz=1\n", one, 3, "no '='"},
        {"blank line", ok + "\nzz=1\n", one, 3, "no '='"},
        {"empty key", ok + "=5\n", one, 3, "key is empty"},
        {"control in key", ok + "so\tund=1\n", one, 3, "control character"},
        {"long key", ok + std::string(256, 'k') + "=1\n", one, 3, "longer than 255"},
        {"duplicate", ok + "Stars=7\n", one, 3, "appears twice"},
        {"empty file", "", {}, 1, "empty"},
        {"no header", "Stars=5\n", {}, 1, "first line"},
        {"header cut", "# threefronts sett", {}, 1, "cut short"},
        {"newer format", "# threefronts settings 2\nStars=5\n", {}, 1, "version '2'"},
    };
    for (const Case& c : cases) {
        ParsedPrefs parsed = parsePrefs(c.text);
        EXPECT_EQ(parsed.values, c.kept) << c.name;
        // Fatal, because the checks below dereference the problem.
        ASSERT_TRUE(parsed.problem) << c.name;
        EXPECT_EQ(parsed.problem->line, c.line) << c.name;
        EXPECT_NE(parsed.problem->what.find(c.says), std::string::npos)
            << c.name << ": " << parsed.problem->what;
    }
}

TEST(PrefsFormat, KeyRules) {
    struct Case {
        std::string key;
        bool valid;
    };
    // Length 255 passes and 256 fails. The NUL case passes its length, 4, since a string built
    // from the bare literal would stop at the NUL and test the valid key "nul".
    const Case cases[] = {
        {"Stars", true},
        {"Vehicle3Upgrade2", true},
        {"with space", true},
        {" padded ", true},
        {"#hash", true},
        {"\xc3\xa9t\xc3\xa9", true},
        {std::string(255, 'k'), true},
        {"", false},
        {std::string(256, 'k'), false},
        {"a=b", false},
        {"=", false},
        {"line\nbreak", false},
        {"cr\r", false},
        {"tab\t", false},
        {std::string("nul\0", 4), false},
        {"del\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidKey(c.key), c.valid) << quotedForLog(c.key);
}

TEST(PrefsFormat, LogQuotingKeepsOneLine) {
    // The newline becomes the four characters \x0a, so a hostile key cannot split a log entry.
    EXPECT_EQ(quotedForLog("a\nb"), "'a\\x0ab'");
    EXPECT_EQ(quotedForLog("abcdef", 3), "'abc...'");
}

}  // namespace
}  // namespace tf
