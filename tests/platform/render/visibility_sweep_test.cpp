// The cull sets aside renderers that stand still out of view and looks at them only while the
// view's sweep along the level reaches them: whatever happens, what it reports must be what a
// look at every renderer reports.
#include <gtest/gtest.h>

#include <random>

#include "platform/render/visibility.h"
#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

class Counter : public Component {
  public:
    int visible = 0, hidden = 0;
    void onVisible() override { ++visible; }
    void onHidden() override { ++hidden; }
};

// A level of scenery along z, a camera tilted forward scrolling over it, and now and then a
// piece of scenery moved, switched off and on, moved to another layer, given another model,
// reparented under a mover, or removed; and copies of what goes on.
TEST(VisibilitySweep, AnswersAsALookAtEveryRendererDoes) {
    for (float tilt : {58.0f, 90.0f, 20.0f}) {
        RenderWorld rw;
        Camera& cam = rw.topDownCamera(20, 52);
        cam.farClipPlane = 120;
        cam.transform().setEulerAngles({tilt, 0, 0});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-14, 14), z(0, 600), y(-1, 6), unit(0, 1);
        std::vector<Ref<MeshRenderer>> scenery;
        for (int i = 0; i < 400; ++i) {
            MeshRenderer& r = rw.box({x(rng), y(rng), z(rng)});
            r.object().transform().setLocalScale(vec3(0.5f + 3 * unit(rng)));
            r.object().addComponent<Counter>();
            scenery.emplace_back(&r);
        }
        Object& mover = rw.world.createObject("Mover");
        const char* models[] = {"#box", "#plane", "#sphere", "#cylinder"};
        size_t mostSetAside = 0;
        for (int f = 0; f < 900; ++f) {
            cam.transform().setPosition({0, 20, -10 + 0.7f * float(f)});
            mover.transform().setPosition({std::sin(float(f) * 0.05f) * 5, 0, 0.7f * float(f)});
            if (f % 7 == 3) {
                if (MeshRenderer* picked = scenery[size_t(rng() % scenery.size())].get()) {
                    MeshRenderer& r = *picked;
                    switch (rng() % 8) {
                        case 0:
                            r.transform().setPosition({x(rng), y(rng), z(rng)});
                            break;
                        case 1:
                            r.setEnabled(!r.enabled());
                            break;
                        case 2:
                            r.object().setActive(!r.object().activeInHierarchy());
                            break;
                        case 3:
                            r.object().setLayer(r.object().layer() == 0 ? 9 : 0);
                            break;
                        case 4:
                            r.model = models[rng() % 4];
                            break;
                        case 5:
                            r.object().setParent(&mover, true);
                            break;
                        case 6:
                            rw.world.instantiate(r.object(), vec3(x(rng), 0, z(rng)),
                                                 quat(1, 0, 0, 0));
                            break;
                        default:
                            rw.world.remove(r.object());
                            break;
                    }
                }
            }
            if (f == 450) cam.cullingMask = LayerMask{~(1u << 9)};
            rw.world.frame(1.0f / 60);

            mostSetAside = std::max(mostSetAside, rw.visibility->setAsideCount());
            std::vector<MeshRenderer*> everything;
            rw.visibility->cullFor(cam, everything);
            ASSERT_EQ(rw.visibility->seenBy(cam), everything) << "tilt " << tilt << " frame " << f;
            for (MeshRenderer* r : rw.world.findComponents<MeshRenderer>(true)) {
                const bool seen =
                    std::find(everything.begin(), everything.end(), r) != everything.end();
                ASSERT_EQ(r->isVisible(), seen) << r->object().path() << " frame " << f;
            }
        }
        // The sweep did set scenery aside: the test is not of a cull that looks at everything.
        EXPECT_GT(mostSetAside, 200u) << "tilt " << tilt;
    }
}

}  // namespace
}  // namespace tf
