// Keys and sticks as fingers: where the drive and aim fingers go down, how fast they move, when
// they lift, and what press, back and pause do when no button is on screen.
#include "platform/input/virtual_fingers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"

namespace tf {
namespace {

// "id:phase@x,y" per touch of one frame, in id order.
std::string text(const std::vector<Touch>& touches) {
    std::string s;
    for (const Touch& t : touches)
        s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + touchPhaseName(t.phase) +
             "@" + std::to_string(int(std::lround(t.position.x))) + "," +
             std::to_string(int(std::lround(t.position.y)));
    return s;
}

struct Keys {
    World world;
    HeadlessHost host{world, 480, 800};
    VirtualFingers keys;
    TouchTracker tracker;
    bool back = false, pause = false;

    explicit Keys(const char* fixture = nullptr) {
        registerEngineComponents();
        installEngineSystems(world);
        world.log().setQuiet(true);
        if (fixture) {
            std::string error;
            EXPECT_TRUE(loadScene(world, std::string(TF_FIXTURES) + "/" + fixture, 1, error))
                << error;
        }
    }
    // One frame of 1/60 s: what the fingers did.
    std::string frame(const std::function<void(VirtualFingers&)>& before = {}) {
        if (before) before(keys);
        back = pause = false;
        keys.frame(world, 1.0f / 60, tracker, back, pause);
        return text(tracker.takeFrame());
    }
    std::string frames(int n) {
        std::string last;
        for (int i = 0; i < n; ++i) last = frame();
        return last;
    }
};

TEST(VirtualFingers, DriveKeysDragAFingerFromTheMiddleAt600PixelsASecond) {
    struct Case {
        std::vector<GameKey> held;
        const char* after10;  // 10 frames after the one it went down in
    };
    // 0.75 screen heights a second: 10 px a frame on the 800-pixel screen; diagonals too.
    for (const Case& c :
         {Case{{GameKey::Right}, "0:moved@340,400"}, Case{{GameKey::Left}, "0:moved@140,400"},
          Case{{GameKey::Up}, "0:moved@240,500"},
          Case{{GameKey::Down, GameKey::Left}, "0:moved@169,329"},
          Case{{GameKey::Up, GameKey::Down}, ""}}) {
        Keys k;
        const std::string first = k.frame([&](VirtualFingers& v) {
            for (GameKey key : c.held) v.key(key, true);
        });
        if (!*c.after10) {
            EXPECT_EQ(first, "") << "opposite keys cancel out";
            continue;
        }
        EXPECT_EQ(first, "0:began@240,400");
        EXPECT_EQ(k.frames(10), c.after10);
        // Let go, it lifts where it is ("moved" becomes "ended").
        const std::string lifted = std::string(c.after10).replace(2, 5, "ended");
        EXPECT_EQ(k.frame([&](VirtualFingers& v) {
            for (GameKey key : c.held) v.key(key, false);
        }),
                  lifted);
        EXPECT_EQ(k.frame(), "") << "gone";
    }
}

TEST(VirtualFingers, AnAircraftsFingerStartsAgainFromTheMiddleNearTheEdge) {
    Keys k;
    k.frame([](VirtualFingers& v) { v.key(GameKey::Right, true); });
    // 24 frames reach the right edge (240 px): the finger lifts there and comes down again in
    // the middle, so a held key steers on.
    EXPECT_EQ(k.frames(24), "0:ended@480,400");
    EXPECT_EQ(k.frame(), "0:began@240,400");
}

TEST(VirtualFingers, ATanksDriveFingerGoesDownOnItsGrabAreaAndTheAimFingerAboveIt) {
    Keys k("keys_grab_area.json");
    const vec3 grab = Camera::main(k.world)->worldToScreenPoint(
        k.world.find("Tank/Grab")->transform().position());
    const auto at = [](float x, float y) {
        return std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(y)));
    };
    EXPECT_EQ(k.frame([](VirtualFingers& v) { v.key(GameKey::Up, true); }),
              "0:began@" + at(grab.x, grab.y));
    // It stays on the grab area as it goes down, so the grab test sees it; then it moves.
    EXPECT_EQ(k.frame(), "0:moved@" + at(grab.x, grab.y + 10));
    // The aim keys: a second finger, a quarter of the screen above the grab area.
    EXPECT_EQ(k.frame([](VirtualFingers& v) { v.key(GameKey::AimLeft, true); }),
              "0:moved@" + at(grab.x, grab.y + 20) + " 1:began@" + at(grab.x, grab.y + 200));
    k.frames(4);
    EXPECT_EQ(k.frame([](VirtualFingers& v) { v.key(GameKey::AimLeft, false); }),
              "0:moved@" + at(grab.x, grab.y + 70) + " 1:ended@" + at(grab.x - 40, grab.y + 200));
    // Aiming again starts where the last aim lifted.
    k.frame([](VirtualFingers& v) { v.key(GameKey::Up, false); });
    EXPECT_EQ(k.frame([](VirtualFingers& v) { v.key(GameKey::AimUp, true); }),
              "0:began@" + at(grab.x - 40, grab.y + 200));
}

TEST(VirtualFingers, SticksDriveAndAimPastTheirDeadZone) {
    Keys k;
    EXPECT_EQ(k.frame([](VirtualFingers& v) {
        v.stick(PadStick::Left, {0.15f, 0});
    }),
              "")
        << "inside the dead zone";
    EXPECT_EQ(k.frame([](VirtualFingers& v) {
        v.stick(PadStick::Left, {0.6f, 0});
    }),
              "0:began@240,400");
    // Half way from the dead zone to full tilt: half speed, 5 px a frame.
    EXPECT_EQ(k.frame(), "0:moved@245,400");
    // The right stick puts the aim finger in its direction, 0.3 screen heights out at full tilt.
    EXPECT_EQ(k.frame([](VirtualFingers& v) {
        v.stick(PadStick::Right, {0, 1});
    }),
              "0:moved@250,400 1:began@240,640");
    EXPECT_EQ(k.frame([](VirtualFingers& v) {
        v.stick(PadStick::Right, {0, 0});
        v.stick(PadStick::Left, {0, 0});
    }),
              "0:ended@250,400 1:ended@240,640");
}

TEST(VirtualFingers, PressTapsTheMiddleWithoutButtonsBackAndPauseGoToTheFrame) {
    Keys k;
    EXPECT_EQ(k.frame([](VirtualFingers& v) {
        v.key(GameKey::Press, true);
        v.key(GameKey::Press, false);  // down and up within one frame still presses
    }),
              "0:began@240,400");
    EXPECT_EQ(k.frame(), "0:ended@240,400");
    k.frame([](VirtualFingers& v) { v.key(GameKey::Back, true); });
    EXPECT_TRUE(k.back);
    k.frame();
    EXPECT_FALSE(k.back) << "only in the frame it went down";
    k.frame([](VirtualFingers& v) { v.key(GameKey::Pause, true); });
    EXPECT_TRUE(k.pause);
    // Losing the window lets go of everything held.
    k.frame([](VirtualFingers& v) { v.key(GameKey::Right, true); });
    k.keys.releaseAll();
    EXPECT_EQ(k.frame(), "0:ended@240,400");
    EXPECT_TRUE(k.keys.idle());
}

}  // namespace
}  // namespace tf
