// Kinds without frame hooks are left out of the per-frame walk; every kind that has one, by
// whatever route it gets it, is still called, in creation order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/registry.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"

namespace tf {
namespace {

std::vector<std::string> calls;

struct Quiet : Component {
    void onStart() override { calls.push_back("quiet start"); }
};
struct Framed : Component {
    std::string name = "framed";
    void onFrame() override { calls.push_back(name); }
};
struct Stepped : Component {
    void onFixedStep() override { calls.push_back("stepped"); }
};
struct Inherits : Framed {};  // its hook comes from its base
class Hidden : public Component {
    void onFrame() override { calls.push_back("hidden"); }  // not public
};

static_assert(!mayOverrideFrameHooks<Quiet, Component>());
static_assert(mayOverrideFrameHooks<Framed, Component>());
static_assert(mayOverrideFrameHooks<Stepped, Component>());
static_assert(mayOverrideFrameHooks<Inherits, Component>());
static_assert(mayOverrideFrameHooks<Hidden, Component>());
static_assert(mayOverrideOnFrame<Framed, Component>() &&
              !mayOverrideOnFixedStep<Framed, Component>());
static_assert(!mayOverrideOnFrame<Stepped, Component>() &&
              mayOverrideOnFixedStep<Stepped, Component>());
struct Drawn : Component {
    void onBeforeRender(Camera&) override { calls.push_back("drawn"); }
};
static_assert(mayOverrideOnBeforeRender<Drawn, Component>() &&
              !mayOverrideOnBeforeRender<Framed, Component>());

TEST(FrameHooks, OnlyKindsWithoutHooksAreLeftOut) {
    registerEngineComponents();
    World w;
    Object& a = w.createObject("A");
    a.addComponent<Quiet>();
    a.addComponent<Framed>().name = "first";
    Object& b = w.createObject("B");
    b.addComponent<Hidden>();
    b.addComponent<Inherits>().name = "inherited";
    Quiet& late = b.addComponent<Quiet>();
    b.addComponent<Stepped>();
    EXPECT_FALSE(registry().ensure<Quiet>().frameHooks());
    EXPECT_TRUE(registry().ensure<Hidden>().frameHooks());

    calls.clear();
    w.frame(0.03f);  // one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"quiet start", "quiet start", "stepped", "first",
                                               "hidden", "inherited"}));

    // Removing a component that was never listed leaves the listed ones alone.
    w.remove(late);
    w.remove(*a.getComponent<Framed>());
    calls.clear();
    w.frame(0.025f);  // one more fixed step, with what the first frame left over
    EXPECT_EQ(calls, (std::vector<std::string>{"stepped", "hidden", "inherited"}));
}

// Each walk visits only the kinds with its hook; both keep creation order when the list is
// compacted after many removals, and a component added mid-walk waits for the next one.
TEST(FrameHooks, EachWalkKeepsCreationOrderThroughCompaction) {
    registerEngineComponents();
    World w;
    std::vector<Component*> doomed;
    for (int i = 0; i < 100; ++i) {
        Object& o = w.createObject("O" + std::to_string(i));
        doomed.push_back(&o.addComponent<Framed>());
        doomed.push_back(&o.addComponent<Stepped>());
        if (i % 25 == 0) o.addComponent<Framed>().name = "kept " + std::to_string(i);
    }
    w.frame(0.001f);
    for (Component* c : doomed) w.remove(*c);
    w.frame(0.001f);  // the removals leave holes enough for the list to be compacted here
    Object& late = w.createObject("Late");
    late.addComponent<Stepped>();
    late.addComponent<Framed>().name = "late";
    calls.clear();
    w.frame(0.03f);
    EXPECT_EQ(calls, (std::vector<std::string>{"stepped", "kept 0", "kept 25", "kept 50", "kept 75",
                                               "late"}));
}

// Drawing without a window skips the before-render walk only while nothing could answer it.
TEST(FrameHooks, BeforeRenderHooksCountOnceAnyKindHasOne) {
    registerEngineComponents();
    World w;
    w.createObject("A").addComponent<Framed>();
    EXPECT_FALSE(w.mayHaveBeforeRenderHooks());
    w.createObject("B").addComponent<Drawn>();
    EXPECT_TRUE(w.mayHaveBeforeRenderHooks());
}

// A scene's water has only the hooks the scene file gave it: a loaded kind counts as much as
// one added from code.
TEST(FrameHooks, BeforeRenderHooksOfALoadedSceneCount) {
    registerEngineComponents();
    registry().add<Drawn>("DrawnInScene");
    const auto file = std::filesystem::temp_directory_path() / "tf_drawn_scene.json";
    std::ofstream(file) << R"({"name": "Drawn", "objects": [{"name": "Water",
        "components": [{"type": "DrawnInScene"}]}]})";
    World w;
    std::string error;
    ASSERT_TRUE(loadScene(w, file.string(), 0, error)) << error;
    std::filesystem::remove(file);
    EXPECT_TRUE(w.mayHaveBeforeRenderHooks());
}

}  // namespace
}  // namespace tf
