// Key and pad events in an input script: what each line means, and the one-line message a
// broken one stops the run with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/input/input_script.h"
#include "platform/input/virtual_fingers.h"

namespace tf {
namespace {

bool parse(const std::string& line, InputScript& out, std::string& error) {
    std::istringstream in(line + "\n");
    return InputScript::parse(in, "keys.jsonl", out, error);
}

TEST(InputScriptKeys, KeysAndPadsReachTheVirtualFingers) {
    struct Case {
        const char* line;
        const char* heldAtFrame1;  // the game key held in frame 1, or "" for none
        // False for a press, true for a key put down and not released. It is compared once frame 3
        // has run.
        bool heldAtFrame2;
    };
    for (const Case& c : {
             Case{R"({"frame": 1, "key": "left", "state": "down"})", "left", true},
             Case{R"({"frame": 1, "key": "press"})", "press", false},
             Case{R"({"frame": 1, "pad": {"button": "a"}})", "press", false},
             Case{R"({"frame": 1, "pad": {"button": "start", "state": "down"}})", "back", true},
             Case{R"({"frame": 1, "pad": {"button": "dpad-up", "state": "down"}})", "focus-up",
                  true},
         }) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(parse(c.line, s, error)) << c.line << ": " << error;
        ASSERT_EQ(s.events().size(), 1u) << c.line;
        // Pad buttons are turned into game keys while parsing: "a" gives "press", "start" gives
        // "back". Wrapping the expected name in std::string makes this a comparison of text.
        EXPECT_EQ(gameKeyName(s.events()[0].key), std::string(c.heldAtFrame1)) << c.line;
        World world;
        installEngineSystems(world);
        VirtualFingers keys;
        TouchTracker tracker;
        bool back = false, pause = false;
        for (uint64_t frame : {1, 2}) {
            // Each frame keeps one order: the script's events, then the keys' own step, then the
            // tracker's frame is taken.
            s.apply(frame, tracker, back, {}, world.events(), &keys);
            // Asked after the events but before the keys' step, so a press from frame 1 still
            // counts as held in frame 2.
            EXPECT_FALSE(keys.idle()) << c.line << " in frame " << frame;
            keys.frame(world, 1.0f / 60, tracker, back, pause);
            tracker.takeFrame();
        }
        // A press is let go in the frame after; a key put down stays down.
        s.apply(3, tracker, back, {}, world.events(), &keys);
        keys.frame(world, 1.0f / 60, tracker, back, pause);
        tracker.takeFrame();
        // By now a press has been let go and the keys are idle; a key put down still keeps them
        // busy.
        EXPECT_EQ(keys.idle(), !c.heldAtFrame2) << c.line;
    }
    // A stick's position, y up.
    InputScript s;
    std::string error;
    ASSERT_TRUE(parse(R"({"frame": 3, "pad": {"stick": "right", "x": 0.5, "y": -1}})", s, error))
        << error;
    EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::Stick);
    // The values arrive as written, without flipping y: -1 is fully down.
    EXPECT_EQ(s.events()[0].position, vec2(0.5f, -1));
    // The back key pressed is the same event it always was.
    ASSERT_TRUE(parse(R"({"frame": 3, "key": "back"})", s, error)) << error;
    // The same script held the stick event before, so finding a key at index 0 shows that parsing
    // replaces earlier events.
    EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::Key);
}

TEST(InputScriptKeys, ABrokenKeyOrPadLineSaysWhatIsWrong) {
    struct Case {
        const char* line;
        // A fragment that must occur somewhere in the error. The first case also includes the file
        // name and line, which fixes the form of the prefix.
        const char* message;
    };
    // Each line is well-formed JSON, so the failures come from its meaning: an unknown name, a bad
    // state, no event kind, a stick value of 2 outside its range, or a field that is refused and
    // not ignored.
    for (const Case& c : {
             Case{R"({"frame": 1, "key": "jump"})",
                  "keys.jsonl:1: \"key\" must name a game key (up, down"},
             Case{R"({"frame": 1, "key": "left", "state": "held"})",
                  "\"state\" must be \"down\" or \"up\""},
             Case{R"({"frame": 1, "state": "down"})", "an event needs exactly one of"},
             Case{R"({"frame": 1, "pad": {"button": "z"}})", "\"pad.button\" must be a, b, x, y"},
             Case{R"({"frame": 1, "pad": {"stick": "left", "x": 2, "y": 0}})", "from -1 to 1"},
             Case{R"({"frame": 1, "pad": {"stick": "middle", "x": 0, "y": 0}})",
                  "\"pad.stick\" must be"},
             Case{R"({"frame": 1, "pad": {"button": "a", "speed": 1}})",
                  "unknown field \"pad.speed\""},
             Case{R"({"frame": 1, "pad": {}})", "\"pad\" needs \"button\" or \"stick\""},
         }) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(parse(c.line, s, error)) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " gave: " << error;
    }
}

}  // namespace
}  // namespace tf
