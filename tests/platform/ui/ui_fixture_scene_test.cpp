// The interface end to end: a scene file with a panel, a button bound to a handler, a clip
// and a tween, driven by a scripted tap through the headless host.
#include <gtest/gtest.h>

#include <sstream>

#include "hosts/headless/headless_host.h"
#include "platform/anim/animation.h"
#include "platform/anim/tweens.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/input/input_script.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

// What a level controller does with its pause button, cut down to the interface calls.
class UiFixtureGame : public Component {
  public:
    // Filled from the scene through the name given in describe(). pause() dereferences it without
    // a check, so the scene must set it.
    Ref<Object> pausePanel;
    // The handler names are what a button's onClick refers to in the scene file. Renaming one here
    // without the scene makes the load fail, as the last test shows.
    void describe(Fields& f) override {
        f.pub("pausePanel", pausePanel);
        f.handler("PauseButtonEvent", [this] { pause(); });
        f.handler("ResumeButtonEvent", [this] { resumed = true; });
    }
    bool resumed = false;

  private:
    // Runs inside the click on the pause button: starts the clip, opens the panel to input, then
    // slides the resume button in.
    void pause() {
        Object& panel = *pausePanel;
        panel.getComponent<Animation>()->play("show_panel");
        auto* g = panel.getComponent<CanvasGroup>();
        g->interactable = true;
        g->blocksInput = true;
        Object* resume = panel.findChild("ResumeButton");
        RectTransform& rt = *resume->getComponent<RectTransform>();
        // The resting place is saved before the shift, as it is the tween's target. The button
        // jumps 300 to the left and travels back to where it was in 0.6 seconds.
        const vec2 home = rt.anchoredPosition;
        rt.anchoredPosition.x -= 300;
        world().system<Tweens>()->moveAnchored(rt, home, 0.6f);
    }
};

// Reduces the recording to clicks, clips and tweens in the order they happened, so other events do
// not disturb the comparison.
std::vector<std::string> eventNames(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        const std::string name = e["event"];
        if (name == "click" || name.starts_with("clip ") || name.starts_with("tween "))
            out.push_back(name);
    }
    return out;
}

// The host takes a reference to the world, so the world is declared first: members are built in
// this order and destroyed in reverse.
struct UiFixtureScene : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};
    // The component type is registered before a test loads its scene, because the file names it.
    // Recording is switched on here too, ahead of the load and the run whose events are compared.
    void SetUp() override {
        registerEngineComponents();
        registry().add<UiFixtureGame>("UiFixtureGame");
        installEngineSystems(world);
        world.log().setQuiet(true);
        world.events().setRecording(true);
        // Scripts tap elements by name. This turns a name into the element's rectangle on the
        // screen and passes on the reason if that fails.
        host.setTapResolver([this](const std::string& name, std::string& why) {
            return uiScreenRect(world, name, why);
        });
    }
    void script(const test::Script& taps) {
        InputScript s;
        std::string error;
        // A failed ASSERT leaves this helper only, not the test that called it. The host then gets
        // no script, and the test goes on to fail at its own checks.
        ASSERT_TRUE(test::parseScript(taps.text(), s, error)) << error;
        host.setScript(std::move(s));
    }
};

TEST_F(UiFixtureScene, ATapOpensThePanelWithItsClipAndTween) {
    std::string error;
    ASSERT_TRUE(loadScene(world, TF_FIXTURES "/ui_pause_panel.json", 1, error)) << error;
    // The resume button is under the closed panel, which blocks nothing: only the pause
    // button answers until the panel opens.
    script(test::Script()
               .tap(2, "ResumeButton")
               .tap(5, "PauseButton")
               .tap(60, "PausePanel/ResumeButton"));
    host.run({70, 0});

    // Three taps, two clicks: the tap at 2 leaves no trace. The first click comes before both
    // starts because its handler causes them, and clip and tween are over before the tap at 60.
    EXPECT_EQ(eventNames(world.events().recorded()),
              (std::vector<std::string>{"click", "clip started", "tween started", "clip finished",
                                        "tween finished", "click"}));
    auto clicks = world.events().recorded("click");
    // Fatal, since the lines below index both clicks.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["element"], "Canvas/PauseButton");
    EXPECT_EQ(clicks[0]["frame"], 6);  // the lift-off frame of the tap
    EXPECT_EQ(clicks[1]["element"], "Canvas/PausePanel/ResumeButton");
    auto clip = world.events().recorded("clip started");
    EXPECT_EQ(clip[0]["object"], "Canvas/PausePanel");
    EXPECT_EQ(clip[0]["clip"], "show_panel");
    EXPECT_EQ(world.events().recorded("tween finished")[0]["kind"], "move");

    auto* game = world.find("GamePlay")->getComponent<UiFixtureGame>();
    // Set by the resume handler alone, so the second click reached its handler and was not merely
    // recorded.
    EXPECT_TRUE(game->resumed);
    // pause() never writes alpha itself.
    EXPECT_FLOAT_EQ(world.find("Canvas/PausePanel")->getComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(UiFixtureScene, AButtonBoundToAMissingHandlerFailsTheLoad) {
    std::string error;
    EXPECT_FALSE(loadScene(world, TF_FIXTURES "/ui_bad_handler.json", 1, error));
    // The message gives the file and then the path to the faulty value, counted from 0: second
    // object, its second child, that one's first child, third component. The name of the unknown
    // handler follows in the next check.
    EXPECT_NE(error.find("ui_bad_handler.json: /objects/1/children/1/children/0/components/2/"
                         "onClick"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("ResumeButtonClick"), std::string::npos) << error;
    // A failed load leaves no Canvas behind in the world.
    EXPECT_EQ(world.find("Canvas"), nullptr);
}

}  // namespace
}  // namespace tf
