// A renderer's world box is kept while its pose stands still: a renderer moved by a parent
// must be culled at its new place.
#include <gtest/gtest.h>

#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

TEST(BoundsCache, ARendererMovedByItsParentIsCulledAtItsNewPlace) {
    RenderWorld rw;
    rw.topDownCamera();
    Object& holder = rw.world.createObject("Holder");
    Object& other = rw.world.createObject("Other");
    other.transform().setPosition({30, 0, 0});
    MeshRenderer& r = rw.box({0, 0, 0});
    r.object().setParent(&holder);

    // Steps build on each other: each move starts from the poses and parents the one before left
    // behind, so their order matters.
    struct Step {
        const char* what;
        void (*move)(Object& holder, Object& other, Object& box);
        bool visible;
    };
    const Step steps[] = {
        {"in view", [](Object&, Object&, Object&) {}, true},
        {"the parent leaves the view",
         [](Object& h, Object&, Object&) {
             h.transform().setPosition({20, 0, 0});
         },
         false},
        {"the parent comes back",
         [](Object& h, Object&, Object&) {
             // Also leaves Holder's local position at zero, so under Other, with that local pose
             // kept, it lands at x = 30 in the next step.
             h.transform().setPosition({0, 0, 0});
         },
         true},
        {"a grandparent takes it away",
         [](Object& h, Object& o, Object&) { h.setParent(&o, false); }, false},
        {"the grandparent brings it back",
         [](Object&, Object& o, Object&) {
             // Only Other moves here; the renderer, two levels below, has to follow.
             o.transform().setPosition({0, 0, 0});
         },
         true},
        {"the parent grows it out of sight",
         [](Object& h, Object&, Object&) {
             h.transform().setLocalScale({0.001f, 0.001f, 0.001f});
             h.transform().setLocalPosition({0, 30, 0});
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.move(holder, other, r.object());
        // Visibility is read after a whole frame has run with the new pose.
        rw.world.frame(1.0f / 60);
        EXPECT_EQ(r.isVisible(), s.visible);
        // The kept box is the box of the pose now.
        const Bounds b = r.bounds();
        // Worked out from the local box and the current transform, without the kept world box.
        // Turning or scaling a box keeps its centre in the middle, so the two centres must match.
        const vec3 centre = r.transform().transformPoint(r.localBounds().center());
        EXPECT_NEAR(glm::distance(b.center(), centre), 0.0f, 1e-4f);
    }
}

TEST(BoundsCache, ANewModelGivesANewBox) {
    RenderWorld rw;
    MeshRenderer& r = rw.box({0, 0, 0});
    const Bounds box = r.bounds();
    // No frame runs in this test, so bounds() itself must notice that the model changed.
    r.model = "";
    const Bounds none = r.bounds();
    EXPECT_EQ(none.min, none.max);
    // Makes sure the first box had a size, or the comparisons around it would prove nothing.
    EXPECT_NE(box.min, box.max);
    r.model = "#box";
    // The pose never moved, so the same model must give exactly the same corner.
    EXPECT_EQ(r.bounds().min, box.min);
}

}  // namespace
}  // namespace tf
