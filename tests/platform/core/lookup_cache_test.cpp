// Tag lookups, systems and component kinds are remembered between changes: every change that
// alters an answer must show in the next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"
#include "platform/render/visibility.h"

namespace tf {
namespace {

// Each case builds a fresh scene, asks for the main camera so that the answer is remembered, makes
// one change and asks again. A stale answer would still name the first camera.
TEST(LookupCache, TheMainCameraFollowsEveryChangeOfTheTaggedObjects) {
    registerEngineComponents();  // before a kind is first added from code
    // Member order matters: members are initialised as declared, so the world must come before the
    // objects made from it, and the objects before their cameras.
    struct Scene {
        World world;
        Object& first = world.createObject("First");
        Object& second = world.createObject("Second");
        Camera& a = first.addComponent<Camera>();
        Camera& b = second.addComponent<Camera>();
        Scene() {
            first.setTag("MainCamera");
            second.setTag("MainCamera");
        }
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        const char* main;  // the object of the main camera afterwards, or none
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, "First"},
        {"the first is switched off", [](Scene& s) { s.first.setActive(false); }, "Second"},
        {"the first is removed", [](Scene& s) { s.world.remove(s.first); }, "Second"},
        {"the first is retagged", [](Scene& s) { s.first.setTag("Untagged"); }, "Second"},
        {"the first goes under an inactive parent",
         [](Scene& s) {
             // The first object's own active flag is untouched here; it drops out only because its
             // new parent is inactive.
             Object& off = s.world.createObject("Off");
             off.setActive(false);
             s.first.setParent(&off);
         },
         "Second"},
        {"the first camera is switched off", [](Scene& s) { s.a.setEnabled(false); }, "Second"},
        {"both cameras are switched off",
         [](Scene& s) {
             // With no enabled camera left, the first tagged one is still returned. Disabling a
             // camera only lowers its rank, while the case below shows that inactive objects are
             // not considered at all.
             s.a.setEnabled(false);
             s.b.setEnabled(false);
         },
         "First"},
        {"the first camera is removed", [](Scene& s) { s.world.remove(s.a); }, "Second"},
        {"both are switched off",
         [](Scene& s) {
             s.first.setActive(false);
             s.second.setActive(false);
         },
         nullptr},
        {"a new tagged object comes before both",
         [](Scene& s) {
             // Ends as Root with the children Newer and First. Newer was created last but comes
             // first in the hierarchy, so it wins: hierarchy order decides, not creation order.
             Object& root = s.world.createObject("Root");
             Object& cam = s.world.createObject("Newer", &root);
             cam.setTag("MainCamera");
             cam.addComponent<Camera>();
             s.first.setParent(&root);  // after the new one among its children
             s.second.setParent(&root);
             s.world.remove(s.second);
         },
         "Newer"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s;
        // ASSERT, since a wrong answer here would make the check after the change meaningless.
        ASSERT_EQ(Camera::main(s.world), &s.a);  // asked before the change: remembered
        k.change(s);
        Camera* main = Camera::main(s.world);
        if (!k.main) {
            EXPECT_EQ(main, nullptr);
            continue;
        }
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->object().name(), k.main);
        // Compares the two tag lookups with each other, not with the camera. When only the first
        // camera is disabled, the tag lookup still starts at First although the main camera is on
        // Second.
        EXPECT_EQ(s.world.findWithTag("MainCamera"), s.world.findAllWithTag("MainCamera").front());
        // The end of the frame frees what was removed; the answer must stay the same across it.
        s.world.endFrame();
        EXPECT_EQ(Camera::main(s.world), main);
    }
}

TEST(LookupCache, ManyTagsAreAllAnsweredRight) {
    World world;
    std::vector<Object*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(&world.createObject("O" + std::to_string(i)));
        // Forty objects share twenty tags, so T3 is on O3 and O23. The second round below asks for
        // every tag again, when answers may come from memory.
        objects.back()->setTag("T" + std::to_string(i % 20));
    }
    for (int round = 0; round < 2; ++round)
        for (int t = 0; t < 20; ++t) {
            auto found = world.findAllWithTag("T" + std::to_string(t));
            ASSERT_EQ(found.size(), 2u);
            EXPECT_EQ(found[0], objects[size_t(t)]);
            EXPECT_EQ(found[1], objects[size_t(t + 20)]);
        }
    EXPECT_EQ(world.findWithTag("T99"), nullptr);
}

struct Counter : System {};
struct Other : System {};

// A lookup that found nothing may be remembered too, so each miss is followed by an addition that
// must replace it. Adding Other must not turn up as an answer for Counter.
TEST(LookupCache, ASystemAddedLaterIsFound) {
    World world;
    EXPECT_EQ(world.system<Counter>(), nullptr);
    Other& other = world.addSystem<Other>();
    EXPECT_EQ(world.system<Counter>(), nullptr);
    Counter& counter = world.addSystem<Counter>();
    EXPECT_EQ(world.system<Counter>(), &counter);
    EXPECT_EQ(world.system<Other>(), &other);
    // Answers belong to one world: the counter found in the first must not appear in the second.
    World second;
    EXPECT_EQ(second.system<Counter>(), nullptr);
}

// A component kind whose Component part is not at the start of the object.
struct Mixin {
    virtual ~Mixin() = default;
    // Read through the returned pointer below; an address that was not adjusted to the Mixin part
    // would be unlikely to show 7.
    int marker = 7;
};
struct Plain : Component {};
// With Mixin as the first base, the Component part normally lies further into the object, so a
// Component pointer and a Mixed pointer hold different addresses. A lookup has to convert between
// them rather than reuse the address.
struct Mixed : Mixin, Component {};
struct MixedMore : Mixed {};

TEST(LookupCache, ComponentKindsAreFoundWhereverTheirPartLies) {
    World world;
    Object& o = world.createObject("O");
    Plain& plain = o.addComponent<Plain>();
    Mixed& mixed = o.addComponent<Mixed>();
    MixedMore& more = o.addComponent<MixedMore>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.getComponent<Plain>(), &plain);
        // MixedMore is also a Mixed, but it was added later, so the first match is still the plain
        // one.
        EXPECT_EQ(o.getComponent<Mixed>(), &mixed);
        EXPECT_EQ(o.getComponent<MixedMore>(), &more);
        // Mixin does not derive from Component, yet it can be asked for; Plain has no such part
        // and is left out. The second round repeats everything once the kinds have been seen.
        const auto mixins = o.getComponents<Mixin>();
        ASSERT_EQ(mixins.size(), 2u);
        EXPECT_EQ(mixins[0], static_cast<Mixin*>(&mixed));
        EXPECT_EQ(mixins[1], static_cast<Mixin*>(&more));
        EXPECT_EQ(mixins[1]->marker, 7);
    }
}

}  // namespace
}  // namespace tf
