// Without a window the cull looks every frame only at the renderers whose visibility is read
// every frame or that carry hooks, and works out any other one when asked. Every answer must
// be the one a cull of every renderer gives: two worlds play the same frames, one culling in
// full and one on demand, and are asked the same questions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/render_target.h"
#include "platform/render/visibility.h"
#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

// Counts its renderer's sightings and writes down every before-render call it gets.
class SeenCounter : public Component {
  public:
    int visible = 0, hidden = 0;
    std::vector<std::string>* calls = nullptr;
    void onVisible() override { ++visible; }
    void onHidden() override { ++hidden; }
    void onBeforeRender(Camera& camera) override {
        if (calls) calls->push_back(object().name() + " by " + camera.object().name());
    }
};

// What happens to the renderer before frame f (the world's frame runs the cull), and whether
// it is asked after it.
struct OnDemandCase {
    const char* name;
    vec3 at;
    std::function<void(RenderWorld&, MeshRenderer&, int f)> before;
    int firstAsk;  // frames before that one are not asked about
};

// The top-down view at height 10 reaches 5.77 units along z from its centre; a unit box at
// z 6.27 just touches it.
const OnDemandCase kOnDemandCases[] = {
    {"in view", {0, 0, 0}, nullptr, 0},
    {"out of view", {0, 0, 40}, nullptr, 0},
    {"just inside the edge", {0, 0, 6.27f}, nullptr, 0},
    {"just outside the edge", {0, 0, 6.3f}, nullptr, 0},
    {"asked only later", {0, 0, 2}, nullptr, 5},
    {"moved into view this frame",
     {0, 0, 30},
     [](RenderWorld&, MeshRenderer& r, int f) {
         if (f == 3) r.transform().setPosition({0, 0, 1});
         if (f == 6) r.transform().setPosition({0, 0, 30});
     },
     3},
    {"scrolled past",
     {0, 0, 12},
     [](RenderWorld&, MeshRenderer& r, int) {
         r.transform().translate({0, 0, -1.5f});
     },
     0},
    {"switched off and on",
     {0, 0, 0},
     [](RenderWorld&, MeshRenderer& r, int f) { r.setEnabled(f % 3 != 1); },
     2},
    {"object deactivated",
     {1, 0, 0},
     [](RenderWorld&, MeshRenderer& r, int f) { r.object().setActive(f < 2 || f > 4); },
     1},
    {"excluded layer",
     {0, 0, 0},
     [](RenderWorld&, MeshRenderer& r, int f) { r.object().setLayer(f == 2 ? 9 : 0); },
     0},
    {"seen by the second camera only",
     {0, 0, 100},
     [](RenderWorld& rw, MeshRenderer&, int f) {
         if (f != 0) return;
         Object& o = rw.world.createObject("Second Camera");
         o.transform().setPosition({0, 10, 100});
         o.transform().setEulerAngles({90, 0, 0});
         o.addComponent<Camera>();
     },
     1},
    {"copied in view",
     {0, 0, 0},
     [](RenderWorld& rw, MeshRenderer& r, int f) {
         if (f == 2) rw.world.instantiate(r.object(), vec3(0, 0, 1), quat(1, 0, 0, 0));
     },
     0},
};

struct OnDemandWorld {
    RenderWorld rw;
    MeshRenderer* renderer;
    MeshRenderer* watched;  // read every frame (keepVisibilityCurrent), moved after each cull
    SeenCounter* hooks;     // on a renderer with visibility hooks, never asked
    Camera* offScreen;      // renders on request into a texture, as the water's cameras do
    std::vector<std::string> calls;

    OnDemandWorld(const OnDemandCase& c, bool onDemand) {
        rw.topDownCamera(10);
        renderer = &rw.box(c.at, "Asked");
        watched = &rw.box({0, 0, 4}, "Watched");
        watched->keepVisibilityCurrent();
        MeshRenderer& hooked = rw.box({0, 0, 8}, "Hooked");
        hooks = &hooked.object().addComponent<SeenCounter>();
        hooks->calls = &calls;
        Object& o = rw.world.createObject("Off Screen");
        o.transform().setPosition({0, 10, 4});
        o.transform().setEulerAngles({90, 0, 0});
        offScreen = &o.addComponent<Camera>();
        offScreen->targetTexture = RenderTarget::create(64, 64);
        rw.visibility->setOnDemand(onDemand);
    }
    void frame(const OnDemandCase& c, int f) {
        if (c.before) c.before(rw, *renderer, f);
        hooks->object().transform().setPosition({0, 0, 8 - 2 * float(f)});
        rw.world.frame(1.0f / 60);
        // What a host without a GPU does where a window would draw, and a render on request.
        rw.visibility->runBeforeRenderHooks();
        offScreen->render();
        // A move after the cull changes nothing until the next one.
        watched->transform().setPosition({0, 0, f % 2 ? 4.0f : 40.0f});
    }
};

TEST(VisibilityOnDemand, AnswersAsTheFullCull) {
    for (const OnDemandCase& c : kOnDemandCases) {
        OnDemandWorld full(c, false), lazy(c, true);
        for (int f = 0; f < 10; ++f) {
            full.frame(c, f);
            lazy.frame(c, f);
            if (f >= c.firstAsk) {
                EXPECT_EQ(lazy.renderer->isVisible(), full.renderer->isVisible())
                    << c.name << ", frame " << f;
                // Copies (and anything else in the world) answer alike too.
                const auto a = full.rw.world.findComponents<MeshRenderer>(true);
                const auto b = lazy.rw.world.findComponents<MeshRenderer>(true);
                ASSERT_EQ(a.size(), b.size()) << c.name;
                for (size_t i = 0; i < a.size(); ++i)
                    EXPECT_EQ(b[i]->isVisible(), a[i]->isVisible())
                        << c.name << ", " << a[i]->object().path() << ", frame " << f;
            }
            EXPECT_EQ(lazy.watched->isVisible(), full.watched->isVisible())
                << c.name << ", frame " << f;
            EXPECT_EQ(lazy.hooks->visible, full.hooks->visible) << c.name << ", frame " << f;
            EXPECT_EQ(lazy.hooks->hidden, full.hooks->hidden) << c.name << ", frame " << f;
            ASSERT_EQ(lazy.calls, full.calls) << c.name << ", frame " << f;
        }
        // The hooked renderer did come into view and leave it: its hooks were really tested.
        EXPECT_EQ(full.hooks->visible, 1) << c.name;
        EXPECT_EQ(full.hooks->hidden, 1) << c.name;
        EXPECT_FALSE(full.calls.empty()) << c.name;
    }
}

// On demand the cull does not look at renderers nobody reads: that is the point.
TEST(VisibilityOnDemand, LeavesUnaskedRenderersAlone) {
    RenderWorld rw;
    rw.topDownCamera(10);
    MeshRenderer& unasked = rw.box({0, 0, 0});
    rw.visibility->setOnDemand(true);
    rw.world.frame(1.0f / 60);
    EXPECT_TRUE(rw.visibility->seenBy(*Camera::main(rw.world)).empty());
    EXPECT_TRUE(unasked.isVisible());  // worked out now, watched from here on
    rw.world.frame(1.0f / 60);
    EXPECT_EQ(rw.visibility->seenBy(*Camera::main(rw.world)).size(), 1u);
    // The last one watched removed, then another watched: the list copes with the gap.
    rw.world.remove(unasked.object());
    MeshRenderer& later = rw.box({0, 0, 1});
    later.keepVisibilityCurrent();
    rw.world.frame(1.0f / 60);
    EXPECT_TRUE(later.isVisible());
    EXPECT_EQ(rw.visibility->seenBy(*Camera::main(rw.world)).size(), 1u);
}

}  // namespace
}  // namespace tf
