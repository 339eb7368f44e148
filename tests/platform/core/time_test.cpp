/*
 * Checks game time against the frames that drive it, and the ranges and repeatability of the
 * random generator. StepCounter counts the frames and fixed steps its world gives it; the time
 * tests set the scale on the world's clock, run frames of 1/60 s and compare the counts.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace tf;

namespace {

class StepCounter : public Component {
  public:
    int frames = 0, fixed = 0;
    void onFrame() override { ++frames; }
    void onFixedStep() override { ++fixed; }
};

}  // namespace

TEST(TimeScale, ZeroStopsFixedStepsWaitsAndDelayedRemovalsButNotFrames) {
    World w;
    Object& o = w.createObject("O");
    auto& c = o.addComponent<StepCounter>();
    Object& doomed = w.createObject("Doomed");
    Ref<Object> doomedRef(&doomed);
    w.remove(doomed, 0.5f);
    bool resumed = false;
    // The lambda captures nothing and takes the flag as a parameter: the closure dies with this
    // statement, while parameters live on in the coroutine's frame.
    o.addComponent<StepCounter>().start([](bool& flag) -> Sequence {
        co_await wait(0.5f);
        flag = true;
    }(resumed));

    w.clock().setTimeScale(0);
    tf::test::runFrames(w, 120);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.fixed, 0);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(doomedRef);
    EXPECT_EQ(w.clock().time(), 0.0);
    EXPECT_GT(w.clock().unscaledTime(), 1.9);

    w.clock().setTimeScale(1);
    tf::test::runFrames(w, 31);  // a little over 0.5 s of game time
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(c.fixed, 25);  // 31/60 s holds 25 steps of 0.02 s
}

TEST(TimeScale, FixedStepsFollowTheAccumulator) {
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // 60 frames at scale 0.5 make 0.5 s of game time, which holds 25 steps of 0.02 s; 30 frames at
    // scale 2 make a full second, so 50.
    for (auto k : {Case{1, 60, 50}, Case{0.5f, 60, 25}, Case{2, 30, 50}}) {
        World w;
        auto& c = w.createObject("O").addComponent<StepCounter>();
        w.clock().setTimeScale(k.scale);
        tf::test::runFrames(w, k.frames);
        EXPECT_EQ(c.fixed, k.steps) << "scale " << k.scale;
    }
}

TEST(Random, RangesHonourTheirEnds) {
    Random r(7);
    bool sawLo = false, sawHiMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end of an integer range is excluded";
        sawLo |= v == 0;
        sawHiMinusOne |= v == 2;
        const float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHiMinusOne);
    // A range whose ends are equal gives that value, though the upper end is otherwise excluded.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next()) << "one seed, one game";
}
