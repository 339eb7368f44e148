#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/ui_test_world.h"

namespace tf {
namespace {

// One frame's touches as "id:phase@x,y" for readable comparisons.
std::vector<std::string> frame(TouchTracker& t) {
    std::vector<std::string> out;
    for (const Touch& touch : t.takeFrame())
        out.push_back(std::to_string(touch.fingerId) + ":" + touchPhaseName(touch.phase) + "@" +
                      std::to_string(int(touch.position.x)) + "," +
                      std::to_string(int(touch.position.y)));
    return out;
}

using Frames = std::vector<std::vector<std::string>>;

TEST(TouchTracker, PhasesFollowTheFingerFrameByFrame) {
    TouchTracker t;
    Frames seen;
    t.down(0, {10, 20});
    seen.push_back(frame(t));
    t.move(0, {15, 20});
    seen.push_back(frame(t));
    seen.push_back(frame(t));
    t.down(1, {100, 200});  // a second finger while the first stays down
    t.up(0, {16, 21});
    seen.push_back(frame(t));
    seen.push_back(frame(t));
    EXPECT_EQ(seen, (Frames{{"0:began@10,20"},
                            {"0:moved@15,20"},
                            {"0:stationary@15,20"},
                            {"0:ended@16,21", "1:began@100,200"},
                            {"1:stationary@100,200"}}));
}

TEST(TouchTracker, ATapBetweenTwoFramesIsSeenDownThenUp) {
    // A click, a quick tap or a slow frame: down and up arrive before the game's next frame.
    TouchTracker t;
    t.down(0, {10, 20});
    t.up(0, {12, 22});
    Frames seen{frame(t), frame(t), frame(t)};
    EXPECT_EQ(seen, (Frames{{"0:began@10,20"}, {"0:ended@12,22"}, {}}));

    // Canceled before any frame saw it: it never was, as far as the game can tell.
    t.down(0, {10, 20});
    t.cancel(0);
    EXPECT_EQ(frame(t), std::vector<std::string>{});

    // Two quick taps in one frame, each on a new finger, stay two.
    t.down(t.freeFingerId(), {5, 5});
    t.up(0, {5, 5});
    t.down(t.freeFingerId(), {9, 9});
    t.up(1, {9, 9});
    seen = {frame(t), frame(t), frame(t)};
    EXPECT_EQ(seen, (Frames{{"0:began@5,5", "1:began@9,9"}, {"0:ended@5,5", "1:ended@9,9"}, {}}));
}

// A finger reporting its lift keeps its id for that frame, so the next quick tap of a mouse
// (one per frame) gets another id and neither tap loses its lift.
TEST(TouchTracker, QuickTapsOnePerFrameEachReportTheirLift) {
    TouchTracker t;
    Frames seen;
    for (int i = 0; i < 3; ++i) {
        const int id = t.freeFingerId();
        t.down(id, {5, 5});
        t.up(id, {5, 5});
        seen.push_back(frame(t));
    }
    seen.push_back(frame(t));
    EXPECT_EQ(seen, (Frames{{"0:began@5,5"},
                            {"0:ended@5,5", "1:began@5,5"},
                            {"0:began@5,5", "1:ended@5,5"},
                            {"0:ended@5,5"}}));
}

// What the interface makes of it: a quick click on a button clicks it.
TEST(TouchTracker, AQuickClickOnAButtonClicksIt) {
    test::UiWorld ui;
    ui.button("Play", {0, 0}, {100, 100});
    TouchTracker tracker;
    for (int i = 0; i < 4; ++i) {
        const int id = tracker.freeFingerId();
        tracker.down(id, test::at({0, 0}));
        tracker.up(id, test::at({0, 0}));
        ui.frame(tracker.takeFrame());
    }
    ui.frame(tracker.takeFrame());
    EXPECT_EQ(ui.world.events().recorded("click").size(), 4u);
}

}  // namespace
}  // namespace tf
