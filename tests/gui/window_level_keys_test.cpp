// A level in a real window played with the keyboard alone, paused by leaving the window, and a
// window run recorded and played back headless to the very same event log.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/virtual_pad.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input_recorder.h"
#include "platform/ui/ui_lookup.h"
#include "support/game_world.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// The window runs and the headless replay load this same level, and the frame numbers checked
// below hold for it alone.
constexpr const char* kShortLevel = "01_short_level.json";

// A failed load is reported but does not stop the caller, so a test goes on with whatever the
// world holds.
void loadLevel(World& world) {
    test::prepareGameWorld(world);
    std::string error;
    EXPECT_TRUE(loadScene(world, std::string(TF_FIXTURES) + "/" + kShortLevel, 1, error)) << error;
}

// The level's states in the order they were recorded. Tests compare the whole list, so one
// transition too many fails as surely as a missing one.
std::vector<std::string> states(World& world) {
    std::vector<std::string> out;
    for (const auto& e : world.events().recorded("level state")) out.push_back(e["state"]);
    return out;
}

// Runs the short level in a window at a fixed 1/60 s a frame; `before(frame)` pushes the
// events of each frame first.
struct WindowLevel {
    // Declared before the host, so it is destroyed after the host that refers to it.
    World world;
    std::unique_ptr<DesktopHost> host;
    // Failures are EXPECTs here because a fatal gtest assertion cannot be used in a constructor.
    // An empty script leaves the input to the events a test pushes.
    explicit WindowLevel(DesktopOptions o = {}, const std::string& script = {}) {
        loadLevel(world);
        o.fixedStep = true;
        std::string error;
        if (!script.empty()) {
            EXPECT_TRUE(test::parseScript(script, o.script, error)) << error;
            // The callback keeps this object's address, so a WindowLevel must stay where it was
            // built while its host lives.
            o.taps = [this](const std::string& n, std::string& why) {
                return uiScreenRect(world, n, why);
            };
        }
        host = std::make_unique<DesktopHost>(world, std::move(o));
        EXPECT_TRUE(host->open(error)) << error;
    }
    // Frames count from 1, as in the event log: something pushed at f == 40 is logged with frame
    // 40. A request to quit ends the run early.
    void run(int frames, const std::function<void(int)>& before = {}) {
        for (int f = 1; f <= frames && !world.quitRequested(); ++f) {
            if (before) before(f);
            host->step(1.0f / 60);
        }
    }
};

TEST(WindowLevelKeys, TheKeyboardAloneStartsPausesResumesAndPlaysToTheEnd) {
    // Space taps the middle (no button on screen yet): the level starts. P pauses; the first
    // Enter shows the focus on the pause panel's first button, the second presses it.
    const std::string keys = R"({"frame": 10, "key": "press"}
{"frame": 60, "key": "pause"}
{"frame": 80, "key": "press"}
{"frame": 90, "key": "press"}
{"frame": 120, "key": "left", "state": "down"}
{"frame": 135, "key": "left", "state": "up"}
)";
    WindowLevel level({}, keys);
    level.run(1060);
    EXPECT_EQ(states(level.world),
              (std::vector<std::string>{"Intro", "Playing", "Paused", "Playing", "GameOver"}));
    const auto clicks = level.world.events().recorded("click");
    // Exactly one click: the Enter at frame 80 only showed the focus. The check is fatal because
    // clicks[0] is read next.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["element"], "GamePlay/Canvas/PausePanel/Window/ResumeButton");
    EXPECT_EQ(clicks[0]["frame"], 91);  // the lift of the press's tap
    const auto ends = level.world.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0]["win"].get<bool>());
    EXPECT_FALSE(level.world.events().recorded("result line finished").empty());
}

TEST(WindowLevelKeys, LeavingTheWindowPausesAndComingBackDoesNotResume) {
    WindowLevel level({}, test::Script().press(10, {240, 300}, 2).text());
    // The constructor has already opened the window, so its id can be asked for here.
    const uint32_t window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    auto windowEvent = [window](uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = window;
        SDL_PushEvent(&e);
    };
    level.run(120, [&](int f) {
        if (f == 40) windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (f == 60) windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (f == 80) windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: stays so
    });
    // A second "Playing" would mean that regaining the focus resumed the game, and a second
    // "Paused" that minimising paused it again.
    EXPECT_EQ(states(level.world), (std::vector<std::string>{"Intro", "Playing", "Paused"}));
    EXPECT_EQ(level.world.events().recorded("level state").back()["frame"], 40);
}

TEST(WindowLevelKeys, APadRumblesWhenTheVehicleIsDestroyed) {
    World world;
    test::prepareGameWorld(world);
    std::string error;
    ASSERT_TRUE(loadScene(world, std::string(TF_FIXTURES) + "/01_short_loss.json", 1, error))
        << error;
    DesktopOptions o;
    o.fixedStep = true;
    ASSERT_TRUE(test::parseScript(test::Script().press(10, {240, 300}, 2).text(), o.script, error));
    DesktopHost host(world, o);
    ASSERT_TRUE(host.open(error)) << error;
    test::VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    // Stops in the frame that logs the destruction, so the last rumble read below is the one it
    // caused. 900 frames, 15 seconds of play, is the limit if it never happens.
    for (int f = 0; f < 900 && world.events().recorded("vehicle destroyed").empty(); ++f)
        host.step(1.0f / 60);
    ASSERT_EQ(world.events().recorded("vehicle destroyed").size(), 1u);
    ASSERT_FALSE(pad.rumbles.empty());
    EXPECT_EQ(pad.rumbles.back(), 0xffff) << "the end of the vehicle shakes the pad in full";
}

TEST(WindowLevelKeys, ARecordedWindowRunReplaysHeadlessToTheSameEventLog) {
    const fs::path recording = fs::temp_directory_path() / "tf_gui_recorded_run.jsonl";
    // Both logs live outside the blocks, so they can be compared once each world is gone.
    std::ostringstream windowLog, headlessLog;
    constexpr int kFrames = 520;  // past the level's end at frame 447
    {
        // Declared before the level, whose host holds a pointer to it.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(recording.string(), error)) << error;
        DesktopOptions o;
        o.recorder = &recorder;
        WindowLevel level(o);
        // Set after the level has loaded, as in the replay below, so both logs begin at the same
        // point.
        level.world.events().setStream(&windowLog);
        // A scripted mouse: a click starts the level, a drag steers, Escape pauses and resumes.
        auto mouse = [](uint32_t type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
        };
        level.run(kFrames, [&](int f) {
            // Window rows count from the top: y 500 is 300 in the game's pixels on a window 800
            // high.
            if (f == 10) mouse(SDL_MOUSEBUTTONDOWN, 240, 500);
            if (f == 12) mouse(SDL_MOUSEBUTTONUP, 240, 500);
            if (f == 30) mouse(SDL_MOUSEBUTTONDOWN, 240, 600);
            // Multiplied before the integer division, so the pointer creeps right: x is 240 at
            // frame 31, 260 at frame 60 and 279 at frame 89, then the button lifts at 280.
            if (f > 30 && f < 90) mouse(SDL_MOUSEMOTION, 240 + (f - 30) * 2 / 3, 600);
            if (f == 90) mouse(SDL_MOUSEBUTTONUP, 280, 600);
            if (f == 120 || f == 150) {
                SDL_Event k{};
                k.type = SDL_KEYDOWN;
                k.key.keysym.sym = SDLK_ESCAPE;
                SDL_PushEvent(&k);
                k.type = SDL_KEYUP;
                SDL_PushEvent(&k);
            }
        });
        level.world.events().flush();
        // The host goes before the recorder is closed, so it cannot record into a closed file.
        level.host.reset();
        ASSERT_TRUE(recorder.close());
    }
    {
        World world;
        // The same size as the window, since recorded positions are in pixels.
        HeadlessHost host(world, 480, 800);
        loadLevel(world);
        world.events().setStream(&headlessLog);
        std::string error;
        ASSERT_TRUE(test::scriptTaps(
            host, world,
            [&] {
                // The recording is read whole and handed over as a script: what the recorder
                // writes is what the script parser reads.
                std::ifstream in(recording);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }(),
            error))
            << error;
        host.run({kFrames, 0});
        world.events().flush();
    }
    fs::remove(recording);
    // These two checks keep the comparison from passing on two empty logs, or on a run that never
    // paused or ended.
    EXPECT_NE(windowLog.str().find("\"state\":\"Paused\""), std::string::npos);
    EXPECT_NE(windowLog.str().find("\"level end\""), std::string::npos);
    EXPECT_EQ(windowLog.str(), headlessLog.str());
}

}  // namespace
}  // namespace tf
