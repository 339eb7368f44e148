// The step keeps its pairs from one step to the next instead of searching the whole tree each
// time: every step must still get exactly the pairs, in exactly the order, of a search from
// scratch, whatever moves, joins, leaves or changes in between.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "physics_scene.h"

using namespace tf;
using tf::test::PhysicsScene;

namespace {

struct Field {
    PhysicsScene s;
    std::mt19937 rng{7};
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> statics;

    float unit() { return std::uniform_real_distribution<float>(0, 1)(rng); }
    vec3 anywhere() { return vec3(20 * unit() - 10, 2 * unit() - 1, 40 * unit()); }

    // Static boxes and spheres on three layers, and bodies on two of them that mostly drift a
    // little each step (kept in their fat boxes for a few steps) and sometimes run.
    Field() {
        for (int i = 0; i < 80; ++i) {
            Collider& c =
                i % 2 ? static_cast<Collider&>(s.sphere("S", anywhere(), 0.3f + unit()))
                      : s.box("B", anywhere(), vec3(0.5f + unit(), 1, 0.5f + unit()), i % 7 == 0);
            c.object().setLayer(8 + i % 3);
            statics.push_back(&c);
        }
        for (int i = 0; i < 60; ++i) {
            auto& c = s.sphere("Body", anywhere(), 0.3f + 0.3f * unit(), i % 9 == 0);
            c.object().setLayer(i % 4 ? 10 : 8);
            bodies.push_back(&s.body(c.object(), velocity(i % 5 == 0 ? 30.0f : 3.0f)));
            s.listen(c.object());
        }
        s.physics.setCheckPairs(true);
    }
    vec3 velocity(float speed) { return vec3(2 * unit() - 1, 0, 2 * unit() - 1) * speed; }
};

}  // namespace

TEST(PhysicsKeptPairs, EveryStepGetsThePairsOfASearchFromScratch) {
    struct Case {
        const char* what;
        std::function<void(Field&, int step)> between;  // done before each step
    };
    const Case cases[] = {
        {"drifting and running bodies", [](Field&, int) {}},
        {"bodies turned about at random",
         [](Field& f, int) {
             for (Rigidbody* b : f.bodies)
                 if (f.unit() < 0.1f) b->setVelocity(f.velocity(f.unit() < 0.5f ? 2.0f : 40.0f));
         }},
        {"bodies set down elsewhere and static colliders moved by code",
         [](Field& f, int step) {
             if (step % 3) return;
             f.bodies[size_t(step) % f.bodies.size()]->transform().setPosition(f.anywhere());
             f.statics[size_t(step) % f.statics.size()]->transform().setPosition(f.anywhere());
         }},
        {"colliders switched off and on, objects added and removed",
         [](Field& f, int step) {
             Collider& c = *f.statics[size_t(step * 7) % f.statics.size()];
             c.setEnabled(!c.enabled());
             if (step % 5 == 0) {
                 auto& added = f.s.sphere("Late", f.anywhere(), 0.5f);
                 f.s.body(added.object(), f.velocity(3));
             }
             if (step % 11 == 0 && f.bodies.size() > 10) {
                 f.s.world.remove(f.bodies.back()->object());
                 f.bodies.pop_back();
             }
         }},
        {"layers, triggers and kinematic bodies changed from code",
         [](Field& f, int step) {
             for (Rigidbody* b : f.bodies) {
                 if (f.unit() > 0.1f) continue;
                 if (step % 3 == 0) b->object().setLayer(8 + int(f.rng() % 4));
                 if (step % 3 == 1) b->isKinematic = !b->isKinematic;
                 if (step % 3 == 2) b->object().getComponent<Collider>()->isTrigger ^= true;
             }
         }},
        {"a body joining above static colliders and leaving again",
         [](Field& f, int step) {
             Object& o = f.statics[size_t(step) % f.statics.size()]->object();
             if (Rigidbody* b = o.getComponent<Rigidbody>()) {
                 f.s.world.remove(*b);
             } else if (step % 2 == 0) {
                 f.s.body(o, f.velocity(3));
             }
         }},
    };
    for (const Case& c : cases) {
        Field f;
        for (int step = 0; step < 120; ++step) {
            c.between(f, step);
            f.s.steps(1);
        }
        EXPECT_EQ(f.s.physics.pairMismatches(), 0) << c.what;
        EXPECT_GT(f.s.log.size(), 10u) << c.what;  // the bodies did meet things
    }
}
