/*
 * Drives coroutine sequences on a component through world frames and checks when they resume, what
 * they outlive and what ends them. Scripted supplies the sequences; the tests start them, step
 * frames by hand and read back a journal of strings or a variable passed in by reference. Starting
 * a sequence runs it at once to its first wait, so something is logged or counted before the first
 * frame. Time moves only with the frames a test runs.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace tf;
using tf::test::Journal;

namespace {

class Scripted : public Component {
  public:
    Journal log;

    Sequence steps() {
        log.push_back("begin");
        co_await wait(0.1f);
        log.push_back("after 0.1");
        co_await nextFrame();
        log.push_back("next frame");
        co_await wait(0.0f);
        log.push_back("wait 0");
    }
    Sequence child() {
        log.push_back("child begin");
        co_await wait(0.05f);
        log.push_back("child end");
    }
    Sequence parent() {
        log.push_back("parent begin");
        co_await child();
        log.push_back("parent after child");
    }
    // Holds resumedOn by reference across the wait, so the caller's variable must still exist when
    // the sequence resumes.
    Sequence waitFor(float seconds, uint64_t& resumedOn) {
        co_await wait(seconds);
        resumedOn = world().frameCount();
    }
    // Counts once at the start and once per frame after that: n frames give n + 1 ticks while the
    // sequence lives.
    Sequence endless(int& ticks) {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};

}  // namespace

TEST(Sequences, RunAtOnceToTheFirstWaitThenInGameTime) {
    World w;
    auto& s = w.createObject("O").addComponent<Scripted>();
    s.start(s.steps());
    EXPECT_EQ(s.log, (Journal{"begin"}));
    tf::test::runFrames(w, 5);  // 0.083 s
    EXPECT_EQ(s.log.size(), 1u);
    w.frame(1.0f / 60);  // 0.1 s
    EXPECT_EQ(s.log.back(), "after 0.1");
    w.frame(1.0f / 60);
    EXPECT_EQ(s.log.back(), "next frame");
    // wait(0) still gives up the current frame: it was reached in the frame before and resumes in
    // this one. The sequence then runs off its end, so none is left running.
    w.frame(1.0f / 60);
    EXPECT_EQ(s.log.back(), "wait 0");
    EXPECT_EQ(w.sequences().running(), 0u);
}

// A wait counts game time, whatever the length of the frames: it resumes in the first frame
// whose end reaches its time.
TEST(Sequences, AWaitResumesOnTheFrameItsTimeIsReachedAtAnyFrameTime) {
    struct Case {
        float frameTime, wait;
        uint64_t frame;
    };
    // The expected frame is the wait divided by the frame time, rounded up: 1.5 / 0.02 = 75, while
    // 0.1 s at frames of 0.25 s is over in frame 1.
    for (const Case c : {Case{1 / 60.f, 1.5f, 90}, Case{0.02f, 1.5f, 75}, Case{0.25f, 1.5f, 6},
                         Case{0.25f, 0.1f, 1}, Case{1 / 144.f, 0.5f, 72}}) {
        World w;
        auto& s = w.createObject("O").addComponent<Scripted>();
        uint64_t resumedOn = 0;
        s.start(s.waitFor(c.wait, resumedOn));
        // Zero means not resumed yet, since a resume stores at least 1. The cap ends the loop if
        // the wait never does.
        for (int i = 0; i < 400 && !resumedOn; ++i) w.frame(c.frameTime);
        EXPECT_EQ(resumedOn, c.frame) << c.wait << " s at frames of " << c.frameTime << " s";
    }
}

TEST(Sequences, SubSequenceIsAwaitedAndSurvivesStoppingItsParentByName) {
    World w;
    auto& s = w.createObject("O").addComponent<Scripted>();
    s.start("parent", s.parent());
    EXPECT_EQ(s.log, (Journal{"parent begin", "child begin"}));
    tf::test::runFrames(w, 4);
    EXPECT_EQ(s.log.back(), "parent after child");

    s.log.clear();
    s.start("parent", s.parent());
    // Stopping by name takes the parent alone: the child it awaited runs to its end, and "parent
    // after child" is not logged.
    s.stop("parent");
    tf::test::runFrames(w, 4);
    EXPECT_EQ(s.log, (Journal{"parent begin", "child begin", "child end"}));
}

TEST(Sequences, EndWithTheirObjectOrComponent) {
    struct Case {
        const char* what;
        void (*end)(World&, Object&, Scripted&);
    };
    const Case cases[] = {
        {"deactivate object", [](World&, Object& o, Scripted&) { o.setActive(false); }},
        {"deactivate parent", [](World&, Object& o, Scripted&) { o.parent()->setActive(false); }},
        {"remove object", [](World& w, Object& o, Scripted&) { w.remove(o); }},
        {"remove component", [](World& w, Object&, Scripted& s) { w.remove(s); }},
    };
    for (const Case& c : cases) {
        World w;
        Object& parent = w.createObject("P");
        Object& o = w.createObject("O", &parent);
        auto& s = o.addComponent<Scripted>();
        // Kept in the test, not in the component, so it can still be read after the component or
        // its object is removed.
        int ticks = 0;
        s.start(s.endless(ticks));
        tf::test::runFrames(w, 2);
        c.end(w, o, s);
        const int before = ticks;
        tf::test::runFrames(w, 3);
        EXPECT_EQ(ticks, before) << c.what;
        EXPECT_EQ(w.sequences().running(), 0u) << c.what;
    }
}

TEST(Sequences, DisablingTheComponentDoesNotStopThem) {
    World w;
    auto& s = w.createObject("O").addComponent<Scripted>();
    int ticks = 0;
    s.start(s.endless(ticks));
    s.setEnabled(false);
    tf::test::runFrames(w, 3);
    EXPECT_EQ(ticks, 4);
}

TEST(Sequences, SurvivorsKeepTheirsAcrossSceneLoads) {
    World w;
    w.setSceneLoader([](World& world, int index, std::string&) {
        world.createObject("Scene object");
        world.setSceneIdentity(index, "s");
        return true;
    });
    Object& keeper = w.createObject("Keeper");
    w.keepOnLoad(keeper);
    auto& s = keeper.addComponent<Scripted>();
    int ticks = 0;
    s.start(s.endless(ticks));
    auto& t = w.createObject("Gone").addComponent<Scripted>();
    int lost = 0;
    t.start(t.endless(lost));
    w.loadScene(1);
    tf::test::runFrames(w, 3);
    // Keeper ticks once at the start and in all three frames. Gone ticks at the start and in the
    // first frame only: the load takes effect after sequences resume in that frame and before they
    // would in the next.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(w.sceneIndex(), 1);
    EXPECT_NE(w.find("Keeper"), nullptr);
    EXPECT_EQ(w.find("Gone"), nullptr);
}
