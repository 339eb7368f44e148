/*
 * Runs command lines, given as lists of words, through the option parser and checks the filled
 * Options, the returned yes or no and the error text. A small helper puts a program name in front
 * of each list, so the parser gets a count and an array as main would. One long valid line covers
 * accepted forms, a table of short lines covers refused ones, and the usage text is searched for
 * option names.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using namespace tf;

namespace {
// The list is taken by value so the program name can go in front without touching the caller's
// rows. The words are literals, so the pointers outlive the call.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "threefronts");
    return parseOptions(int(args.size()), args.data(), o, error);
}
}  // namespace

TEST(Options, ParsesTheDocumentedNames) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless",  "--scene",      "7",
                       "--prefs",     "/tmp/p",       "--set",
                       "sound=0",     "--set",        "Vehicle3Upgrade2=1",
                       "--frames",    "120",          "--seed",
                       "9",           "--frame-time", "8.333",
                       "--size",      "1080x1920",    "--dump-state",
                       "-",           "--events",     "ev.jsonl",
                       "--autopilot", "--fixed-step", "--autopilot-skill",
                       "human",       "--ads",        "house"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless && o.autopilot && o.fixedStep && o.humanAutopilot);
    EXPECT_EQ(o.scene, 7);
    EXPECT_EQ(o.sets,
              (std::vector<std::pair<std::string, int>>{{"sound", 0}, {"Vehicle3Upgrade2", 1}}));
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.frameTimeMs, 8.333);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.dumpState, "-");
    EXPECT_EQ(o.ads, "house");
}

TEST(Options, RejectsBadOptionsAndValues) {
    // Rows fail for different reasons: a missing value, trailing characters as in 12abc, a number
    // out of range, or a combination. For example, human is accepted above beside --autopilot but
    // refused here without it.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--scene"},
        {"--scene", "x"},
        {"--scene", "-1"},
        {"--frames", "0"},
        {"--frames", "12abc"},
        {"--seconds", "-3"},
        {"--seconds", "nan"},
        {"--size", "480"},
        {"--size", "0x800"},
        {"--set", "sound"},
        {"--set", "=1"},
        {"--set", "sound=1.5"},
        {"--set", "Stars=99999999999"},
        {"--ads", "House"},
        {"--autopilot", "--autopilot-skill", "novice"},
        {"--autopilot-skill", "human"},
        {"--scene", "1", "--scene-file", "a.json"},
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--frame-time", "0.5"},
        {"--headless", "--frame-time", "250"},
        {"--frame-time", "16"},
    };
    // Options and error start fresh for each row, so a message left by one row cannot satisfy the
    // check of the next.
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, HelpListsEveryOption) {
    const std::string usage = usageText();
    for (const char* name :
         {"--headless",        "--scene",      "--scene-file", "--prefs",      "--set",
          "--script",          "--frames",     "--seconds",    "--fixed-step", "--seed",
          "--frame-time",      "--size",       "--dump-state", "--events",     "--autopilot",
          "--autopilot-skill", "--screenshot", "--at-frame",   "--help",       "--version"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}
