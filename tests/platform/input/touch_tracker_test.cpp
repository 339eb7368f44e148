#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
}

}  // namespace
}  // namespace tf
