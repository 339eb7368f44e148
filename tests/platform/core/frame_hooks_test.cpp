// Kinds without frame hooks are left out of the per-frame walk; every kind that has one, by
// whatever route it gets it, is still called, in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/registry.h"
#include "platform/engine_setup.h"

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
    EXPECT_FALSE(registry().ensure<Quiet>().frameHooks);
    EXPECT_TRUE(registry().ensure<Hidden>().frameHooks);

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

}  // namespace
}  // namespace tf
