/*
 * Plays animation clips on a small UI panel and checks what they write, when they end and what
 * they record. The fixture registers two clips through clipLibrary() and builds a panel with a
 * Title child. Its tests start a clip by name on the panel's Animation, step the world with
 * runSeconds, then read the animated fields and the event log. The plain Clip tests need no world:
 * they evaluate a curve, parse faulty JSON and load two clips by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_library.h"
#include "platform/ui/ui_test_world.h"

namespace tf {
namespace {

// The alpha curve has no path, so it acts on the object that holds the Animation; the move curve
// names the child "Title" as its target. Both span the whole length, so one time tells both
// values: halfway, alpha is 0.5 and the title's y is -50.
Clip fadeIn(const char* name, float length) {
    Clip c;
    c.name = name;
    c.length = length;
    ClipCurve alpha;
    alpha.property = ClipProperty::Alpha;
    alpha.keys = {{0, vec3(0)}, {length, vec3(1)}};
    ClipCurve move;
    move.path = "Title";
    move.property = ClipProperty::AnchoredPosition;
    move.keys = {{0, vec3(0, -100, 0)}, {length, vec3(0, 0, 0)}};
    c.curves = {alpha, move};
    return c;
}

struct ClipFixture : ::testing::Test {
    test::UiWorld ui;
    Object* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* title = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        // clipLibrary() is not part of ui, and SetUp runs before each fixture test, so in one
        // process the same two names are added again and again.
        clipLibrary().add(fadeIn("test_fade_in", 0.5f));
        clipLibrary().add(fadeIn("test_other", 1.0f));
        panel = &ui.element("Panel", {0, 0}, {300, 300});
        group = &ui.group(*panel, 1, true, true);
        // Title starts at y 50, which the move curve never yields (it runs from -100 to 0), so the
        // values the tests read must come from the clip.
        title = ui.element("Title", {0, 50}, {100, 20}, panel).getComponent<RectTransform>();
        anim = &panel->addComponent<Animation>();
    }
};

TEST_F(ClipFixture, PlaysInGameTimeAndKeepsItsEndValues) {
    EXPECT_FLOAT_EQ(anim->length("test_fade_in"), 0.5f);
    ASSERT_TRUE(anim->play("test_fade_in"));
    EXPECT_FLOAT_EQ(group->alpha, 0);  // time 0 is written at once
    EXPECT_FLOAT_EQ(title->anchoredPosition.y, -100);

    ui.world.clock().setTimeScale(0);
    // One real second is twice the clip's length, yet at time scale 0 the clip neither advances
    // nor ends.
    ui.runSeconds(1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(anim->isPlaying("test_fade_in"));

    ui.world.clock().setTimeScale(1);
    // 0.25 s of a 0.5 s clip puts alpha near 0.5. The next 0.3 s passes the end at 0.55 s, where
    // the last keys must be written exactly, without overshoot.
    ui.runSeconds(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    ui.runSeconds(0.3f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(title->anchoredPosition.y, 0);

    // Finished: code may set values and the clip does not put them back.
    group->alpha = 0.3f;
    ui.runSeconds(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    EXPECT_EQ(ui.world.events().recorded("clip started").size(), 1u);
    auto finished = ui.world.events().recorded("clip finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["object"], "Canvas/Panel");
    EXPECT_EQ(finished[0]["clip"], "test_fade_in");
}

TEST_F(ClipFixture, PlayingReplacesTheRunningClip) {
    anim->play("test_other");
    // The first clip is stopped halfway through its 1 s. By the end 1.1 s have passed since it
    // started, so had it kept running it would have recorded a second finish.
    ui.runSeconds(0.5f);
    anim->play("test_fade_in");
    EXPECT_TRUE(anim->isPlaying("test_fade_in"));
    ui.runSeconds(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    // Only the second clip finished.
    auto finished = ui.world.events().recorded("clip finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["clip"], "test_fade_in");
}

TEST_F(ClipFixture, UnknownClipsAreRefusedWithOneLine) {
    // A non-empty clips list limits what may play: test_other is refused although the library
    // holds it. With the list empty the name goes to the library, which reports the missing file.
    // The two refusals therefore log different lines.
    anim->clips = {"test_fade_in"};
    EXPECT_FALSE(anim->play("test_other"));
    EXPECT_FALSE(anim->isPlaying());
    anim->clips.clear();
    EXPECT_FALSE(anim->play("no_such_clip_anywhere"));
    ASSERT_EQ(ui.world.log().lines().size(), 2u);
    EXPECT_EQ(ui.world.log().lines()[0], "Canvas/Panel: Animation has no clip \"test_other\"");
    EXPECT_EQ(ui.world.log().lines()[1],
              "Canvas/Panel: clips/no_such_clip_anywhere.json: no such clip file");
}

TEST(Clip, SmoothCurvesEaseThroughEveryKey) {
    ClipCurve c;
    c.smooth = true;
    c.keys = {{0, vec3(0)}, {1, vec3(10)}, {2, vec3(0)}};
    // Times outside the keys hold the nearest key's value, so -1 gives the first key and 3 the
    // last. Halfway between two keys easing still gives the middle value, 5; at 0.25 a straight
    // line would give 2.5, so an eased curve must lie below it.
    EXPECT_FLOAT_EQ(c.evaluate(-1).x, 0);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f).x, 5);
    EXPECT_FLOAT_EQ(c.evaluate(1).x, 10);
    EXPECT_LT(c.evaluate(0.25f).x, 2.5f);  // slow out of the key
    EXPECT_FLOAT_EQ(c.evaluate(3).x, 0);
}

TEST(Clip, BrokenFilesNameTheirPlaceAndProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (auto c : {
             Case{R"({"curves": [], "loop": true})", "f.json: /loop: unknown key"},
             Case{R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})",
                  "f.json: /curves/0/property: expected \"alpha\", \"scale\", "
                  "\"anchoredPosition\" or \"rotation\""},
             Case{R"({"curves": [{"property": "scale", "keys": [[0, [1, 1]]]}]})",
                  "f.json: /curves/0/keys/0/1: expected 3 numbers"},
             Case{R"({"curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]})",
                  "f.json: /curves/0/keys/1/0: key times must increase"},
             Case{R"({"curves": [{"property": "alpha", "keys": []}]})",
                  "f.json: /curves/0/keys: expected a list of keys [time, value]"},
             Case{R"({"length": 0.1, "curves": [{"property": "alpha", "keys": [[0.3, 1]]}]})",
                  "f.json: /length: shorter than the clip's last key"},
         }) {
        Clip clip;
        std::string error;
        // The JSON of each case is well formed, so the refusal comes from parseClip. Its message
        // starts with the file label passed in, then the path of the faulty value:
        // /curves/0/keys/1/0 is the time of the second key, 0.2, which follows 0.5.
        EXPECT_FALSE(parseClip(nlohmann::json::parse(c.json), "f", "f.json", clip, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Clip, ThePanelClipsOfTheGameLoad) {
    for (const char* name : {"show_panel", "hide_panel"}) {
        std::string error;
        const Clip* c = clipLibrary().find(name, error);
        // A failed ASSERT leaves the test, which keeps the next line from reading through a null
        // clip.
        ASSERT_NE(c, nullptr) << error;
        EXPECT_GT(c->length, 0) << name;
    }
}

}  // namespace
}  // namespace tf
