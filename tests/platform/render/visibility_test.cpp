#include "platform/render/visibility.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/layers.h"
#include "platform/render/model_library.h"
#include "platform/render/primitives.h"
#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

class VisibilityProbe : public Component {
  public:
    std::vector<std::string> journal;
    std::function<void()> whenVisible;
    std::function<void(Camera&)> whenBeforeRender;
    int beforeRenders = 0;
    Camera* currentDuringRender = nullptr;

    void onVisible() override {
        journal.push_back("visible");
        if (whenVisible) whenVisible();
    }
    void onHidden() override { journal.push_back("hidden"); }
    void onBeforeRender(Camera& c) override {
        ++beforeRenders;
        currentDuringRender = Camera::current(world());
        if (whenBeforeRender) whenBeforeRender(c);
    }
};

void frame(RenderWorld& rw) {
    rw.world.frame(1.0f / 60);
}

TEST(Visibility, TurnsOnAndOffAsTheObjectCrossesTheEdgeOfTheView) {
    RenderWorld rw;
    rw.topDownCamera();
    MeshRenderer& r = rw.box({0, 0, 0});
    auto& probe = r.object().addComponent<VisibilityProbe>();
    // Switched off, it still hears: a switched-off component may switch itself on when seen.
    probe.setEnabled(false);

    // The view's right edge on the ground is at x = 10·tan 30°·0.6 ≈ 3.46; the box is 1 wide.
    const std::pair<float, bool> path[] = {{0, true},    {3.9f, true},  {4.2f, false}, {20, false},
                                           {3.5f, true}, {-3.9f, true}, {-4.2f, false}};
    for (auto [x, visible] : path) {
        r.transform().setPosition({x, 0, 0});
        frame(rw);
        EXPECT_EQ(r.isVisible(), visible) << "x = " << x;
    }
    EXPECT_EQ(probe.journal, (std::vector<std::string>{"visible", "hidden", "visible", "hidden"}));
}

TEST(Visibility, OnlySwitchedOnRenderersSeenByScreenCamerasCount) {
    struct Case {
        const char* what;
        std::function<void(RenderWorld&, Camera&, MeshRenderer&)> setup;
        bool visible;
    };
    const Case cases[] = {
        {"plain", [](auto&, auto&, auto&) {}, true},
        {"renderer switched off", [](auto&, auto&, MeshRenderer& r) { r.setEnabled(false); },
         false},
        {"object inactive", [](auto&, auto&, MeshRenderer& r) { r.object().setActive(false); },
         false},
        {"model missing", [](auto&, auto&, MeshRenderer& r) { r.model = "no_such_model"; }, false},
        {"layer outside the mask",
         [](auto&, Camera& c, MeshRenderer& r) {
             r.object().setLayer(9);
             c.cullingMask.bits &= ~(1u << 9);
         },
         false},
        {"camera switched off", [](auto&, Camera& c, auto&) { c.setEnabled(false); }, false},
        {"camera renders into a texture",
         [](auto&, Camera& c, auto&) { c.targetTexture = RenderTarget::create(256, 256); }, false},
        {"camera looks away",
         [](auto&, Camera& c, auto&) {
             c.transform().setEulerAngles({-90, 0, 0});
         },
         false},
        {"a second camera sees it",
         [](RenderWorld& rw, Camera& c, auto&) {
             c.transform().setEulerAngles({-90, 0, 0});
             Object& o = rw.world.createObject("Second");
             o.transform().setPosition({0, 0, -10});
             o.addComponent<Camera>();
         },
         true},
    };
    for (const Case& c : cases) {
        RenderWorld rw;
        Camera& cam = rw.topDownCamera();
        MeshRenderer& r = rw.box({0, 0, 0});
        c.setup(rw, cam, r);
        frame(rw);
        EXPECT_EQ(r.isVisible(), c.visible) << c.what;
    }
}

TEST(Visibility, FlagsAreSetForEveryRendererBeforeAnyHookRuns) {
    RenderWorld rw;
    rw.topDownCamera();
    MeshRenderer& a = rw.box({-1, 0, 0}, "A");
    MeshRenderer& b = rw.box({1, 0, 0}, "B");
    auto& probe = a.object().addComponent<VisibilityProbe>();
    bool otherSeen = false;
    probe.whenVisible = [&] {
        otherSeen = b.isVisible();
        // Moving B away changes the next cull, not this one.
        b.transform().setPosition({100, 0, 0});
    };
    frame(rw);
    EXPECT_TRUE(otherSeen);
    EXPECT_TRUE(b.isVisible());
    frame(rw);
    EXPECT_FALSE(b.isVisible());
}

TEST(Visibility, ACopyOfASeenRendererIsSeenAfreshByItsOwnHook) {
    RenderWorld rw;
    rw.topDownCamera();
    MeshRenderer& r = rw.box({0, 0, 0});
    r.object().addComponent<VisibilityProbe>();
    frame(rw);
    ASSERT_TRUE(r.isVisible());
    Object* copy = rw.world.instantiate(r.object(), {1, 0, 0}, quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->getComponent<MeshRenderer>()->isVisible());
    frame(rw);
    EXPECT_TRUE(copy->getComponent<MeshRenderer>()->isVisible());
    EXPECT_EQ(copy->getComponent<VisibilityProbe>()->journal, std::vector<std::string>{"visible"});
}

// The cull keeps each renderer's model and box from frame to frame; a model named anew from
// code, or replaced in the library, is culled by its new size at once.
TEST(Visibility, AModelChangedFromCodeIsCulledByItsNewSize) {
    RenderWorld rw;
    rw.topDownCamera();
    // Just past the view's right edge (≈ 3.46 on the ground): a unit box is out, a wide one in.
    MeshRenderer& r = rw.box({4.5f, 0, 0});
    auto grown = [](float width) {
        PrimitiveShape s;
        s.size = vec3(width, 1, 1);
        return buildPrimitive(s);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    const Step steps[] = {
        {"a unit box", [] {}, false},
        {"renamed to a wide built-in plane", [&] { r.model = "#plane"; }, true},
        {"renamed to a missing model", [&] { r.model = "no_such_model"; }, false},
        {"renamed to a narrow model of the library",
         [&] {
             models().add("visibility_test_grown", grown(1));
             r.model = "visibility_test_grown";
         },
         false},
        {"that model replaced by a wide one",
         [&] { models().add("visibility_test_grown", grown(4)); }, true},
    };
    for (const Step& s : steps) {
        s.change();
        frame(rw);
        EXPECT_EQ(r.isVisible(), s.visible) << s.what;
    }
}

// Models are read when their renderers are made, but a broken one is reported by the first cull
// that meets it, once, as a renderer asking for it there always has.
TEST(Visibility, ABrokenModelIsReportedOnceByTheFirstCull) {
    RenderWorld rw;
    rw.topDownCamera();
    Object& o = rw.world.createObject("Broken");
    o.setActive(false);
    auto& r = o.addComponent<MeshRenderer>();
    r.model = "visibility_test_missing";
    o.setActive(true);
    EXPECT_TRUE(rw.world.log().lines().empty());
    frame(rw);
    frame(rw);
    ASSERT_EQ(rw.world.log().lines().size(), 1u);
    EXPECT_NE(rw.world.log().lines()[0].find("models/visibility_test_missing.json: cannot be read"),
              std::string::npos)
        << rw.world.log().lines()[0];
    EXPECT_FALSE(r.isVisible());
}

TEST(Visibility, ARendererJoinsOnce) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    MeshRenderer& r = rw.box({0, 0, 0});
    rw.visibility->add(r);
    frame(rw);
    EXPECT_EQ(rw.visibility->seenBy(cam), std::vector<MeshRenderer*>{&r});
}

TEST(Visibility, RemovedRenderersAndCamerasDropOut) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    MeshRenderer& r = rw.box({0, 0, 0});
    frame(rw);
    ASSERT_TRUE(r.isVisible());
    rw.world.remove(r.object());
    rw.world.remove(cam.object());
    frame(rw);
    frame(rw);
    EXPECT_TRUE(rw.visibility->cameras().empty());
    EXPECT_TRUE(rw.visibility->screenCameras().empty());
}

TEST(Visibility, ScreenCamerasInDrawOrderWithWhatEachSaw) {
    RenderWorld rw;
    Camera& main = rw.topDownCamera();
    main.depth = 1;
    Object& o = rw.world.createObject("Overlay");
    o.transform().setPosition({0, 0, -5});
    o.transform().setEulerAngles({0, 180, 0});  // looking away from the box
    Camera& overlay = o.addComponent<Camera>();
    overlay.depth = -1;
    MeshRenderer& r = rw.box({0, 0, 0});
    frame(rw);
    EXPECT_EQ(rw.visibility->screenCameras(), (std::vector<Camera*>{&overlay, &main}));
    EXPECT_EQ(rw.visibility->seenBy(main), (std::vector<MeshRenderer*>{&r}));
    EXPECT_TRUE(rw.visibility->seenBy(overlay).empty());

    auto& probe = r.object().addComponent<VisibilityProbe>();
    rw.visibility->runBeforeRenderHooks();
    EXPECT_EQ(probe.beforeRenders, 1);
    EXPECT_EQ(probe.currentDuringRender, &main);
    EXPECT_EQ(Camera::current(rw.world), nullptr);
}

// Before-render hooks go to the components switched on when the renderer's turn comes, in
// their order, each only while it is still switched on: many components, and hooks that
// remove, switch off or add others.
TEST(Visibility, BeforeRenderReachesTheSwitchedOnComponentsInOrder) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    MeshRenderer& r = rw.box({0, 0, 0});
    std::vector<int> calls;
    std::vector<VisibilityProbe*> probes;
    for (int i = 0; i < 12; ++i) {
        auto& p = r.object().addComponent<VisibilityProbe>();
        p.whenBeforeRender = [&calls, i](Camera&) { calls.push_back(i); };
        probes.push_back(&p);
    }
    probes[3]->setEnabled(false);
    probes[1]->whenBeforeRender = [&](Camera&) {
        calls.push_back(1);
        probes[5]->removeSelf();
        probes[10]->setEnabled(false);
        probes[3]->setEnabled(true);  // off when the turn came: not called this time
        r.object().addComponent<VisibilityProbe>().whenBeforeRender = [&](Camera&) {
            calls.push_back(99);
        };
    };
    frame(rw);
    rw.visibility->runBeforeRenderHooks();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 4, 6, 7, 8, 9, 11}));
    calls.clear();
    probes[1]->whenBeforeRender = [&](Camera&) { calls.push_back(1); };
    rw.visibility->beforeRender(r, cam);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 99}));
}

TEST(Visibility, RenderOnRequestRunsTheHooksOfWhatTheCameraSeesHeadless) {
    RenderWorld rw;
    Object& o = rw.world.createObject("RenderCamera");
    o.transform().setPosition({0, 10, 0});
    o.transform().setEulerAngles({90, 0, 0});
    Camera& cam = o.addComponent<Camera>();
    cam.setEnabled(false);
    cam.targetTexture = RenderTarget::create(512, 512);
    MeshRenderer& r = rw.box({0, 0, 0});
    auto& probe = r.object().addComponent<VisibilityProbe>();

    frame(rw);
    EXPECT_FALSE(r.isVisible()) << "an on-request camera does not make things visible";
    cam.render();
    EXPECT_EQ(probe.beforeRenders, 1);
    EXPECT_EQ(probe.currentDuringRender, &cam);
    EXPECT_EQ(cam.targetTexture->renderCount(), 1u);
    EXPECT_EQ(Camera::current(rw.world), nullptr);

    // A hook that renders from inside every render ends instead of recursing for ever.
    probe.whenBeforeRender = [&](Camera&) { cam.render(); };
    cam.render();
    EXPECT_EQ(probe.beforeRenders, 1 + Visibility::kMaxRenderDepth);
}

TEST(Visibility, OnRequestCullingFollowsTheMatricesInForce) {
    RenderWorld rw;
    Object& o = rw.world.createObject("RenderCamera");
    Camera& cam = o.addComponent<Camera>();
    cam.setEnabled(false);
    MeshRenderer& r = rw.box({0, 0, 0});
    std::vector<MeshRenderer*> seen;

    // The pose looks away (along +z from the origin's far side) ...
    o.transform().setPosition({0, 0, 10});
    rw.visibility->cullFor(cam, seen);
    EXPECT_TRUE(seen.empty());
    // ... but a mirror view from below, looking up at the box, is what counts.
    Object& probe = rw.world.createObject("Below");
    probe.transform().setPosition({0, -10, 0});
    probe.transform().setEulerAngles({-90, 0, 0});
    Camera& below = probe.addComponent<Camera>();
    cam.setWorldToCameraMatrix(below.worldToCameraMatrix());
    rw.visibility->cullFor(cam, seen);
    EXPECT_EQ(seen, std::vector<MeshRenderer*>{&r});
}

TEST(RenderBounds, ModelBoundsFollowTheWholeTransformChain) {
    RenderWorld rw;
    Object& parent = rw.world.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    MeshRenderer& r = rw.box({0, 0, 0});
    r.object().setParent(&parent, false);
    r.transform().setLocalPosition({1, 0, 0});
    r.transform().setLocalScale({1, 1, 3});
    r.transform().setLocalEulerAngles({0, 90, 0});
    // A 1×1×3 box turned a quarter about y lies 3 along x, then doubled by the parent.
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center().x, 12, 1e-4f);
    EXPECT_NEAR(b.extents().x, 3, 1e-4f);
    EXPECT_NEAR(b.extents().y, 1, 1e-4f);
    EXPECT_NEAR(b.extents().z, 1, 1e-4f);
}

}  // namespace
}  // namespace tf
