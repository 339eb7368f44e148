/*
 * Covers how objects and components are found, how references to them behave after removal, and
 * how copies rewire them. The lookup tests build small hierarchies and check order, derived kinds
 * and the treatment of inactive objects. The reference and copy tests use components with Ref
 * fields, which must read as none when their target goes and follow the copy when their target
 * lies inside the template.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace tf;

namespace {

class Enemy : public Component {};
class Flier : public Enemy {};
class Holder : public Component {
  public:
    Ref<Object> target;
    Ref<Enemy> enemy;
};

}  // namespace

TEST(Lookups, MatchDerivedKindsInHierarchyOrderAndHonourInactive) {
    World w;
    Object& a = w.createObject("A");
    Object& a1 = w.createObject("A1", &a);
    Object& b = w.createObject("B");
    auto& e0 = a1.addComponent<Enemy>();
    auto& f0 = b.addComponent<Flier>();
    Object& hidden = w.createObject("Hidden", &b);
    auto& f1 = hidden.addComponent<Flier>();
    // Switched off after f1 was added. Lookups skip it from here on unless they are passed true.
    hidden.setActive(false);

    EXPECT_EQ(w.findComponent<Enemy>(), &e0);
    EXPECT_EQ(w.findComponents<Enemy>(), (std::vector<Enemy*>{&e0, &f0}));
    EXPECT_EQ(w.findComponents<Enemy>(true), (std::vector<Enemy*>{&e0, &f0, &f1}));
    EXPECT_EQ(w.findComponents<Flier>(true), (std::vector<Flier*>{&f0, &f1}));
    // The search includes the starting object, so b's own component comes before any child's.
    EXPECT_EQ(b.getComponentInChildren<Flier>(), &f0);
    EXPECT_EQ(b.getComponentsInChildren<Flier>(true).size(), 2u);
    EXPECT_EQ(b.getComponentsInChildren<Flier>().size(), 1u);
    // Searching upwards also begins at the object itself, and here it finds a component on an
    // inactive one.
    EXPECT_EQ(hidden.getComponentInParent<Flier>(), &f1);
    // A1 does carry an Enemy, but asking for the derived kind must not match its base.
    EXPECT_EQ(a1.getComponentInParent<Flier>(), nullptr);

    EXPECT_EQ(w.find("Hidden"), nullptr) << "lookups by name see active objects only";
    EXPECT_EQ(b.findChild("Hidden"), &hidden) << "a child by name, active or not";
    EXPECT_EQ(w.find("A/A1"), &a1);
    // A, A1, B and Hidden: the full list counts inactive objects too.
    EXPECT_EQ(w.allObjects().size(), 4u);
}

TEST(Lookups, TagsAndSurvivors) {
    World w;
    Object& p = w.createObject("Player");
    p.setTag("Player");
    Object& s = w.createObject("Manager");
    w.keepOnLoad(s);
    s.setTag("Player");
    EXPECT_EQ(w.findWithTag("Player"), &p) << "the scene comes before the survivors";
    EXPECT_EQ(w.findAllWithTag("Player").size(), 2u);
    // Once the scene's object is inactive, the tag lookup moves on to the survivor.
    p.setActive(false);
    EXPECT_EQ(w.findWithTag("Player"), &s);
}

TEST(References, ReadAsNoneOnceTheTargetIsRemoved) {
    World w;
    Object& target = w.createObject("Target");
    auto& enemy = target.addComponent<Enemy>();
    auto& h = w.createObject("Holder").addComponent<Holder>();
    h.target = &target;
    h.enemy = &enemy;
    EXPECT_TRUE(h.target && h.enemy);
    w.remove(target, 1.0f);  // finds the target gone by then: nothing happens
    // Asked for second but due first. The target is still there after 29 frames and gone on the
    // 30th, which is 0.5 s at 60 frames a second.
    w.remove(target, 0.5f);
    tf::test::runFrames(w, 29);
    EXPECT_TRUE(h.target);
    tf::test::runFrames(w, 1);
    EXPECT_FALSE(h.target);
    EXPECT_FALSE(h.enemy);
    // Passes the moment the 1 s removal falls due, by which time its target is long gone. Only
    // Holder is left.
    tf::test::runFrames(w, 40);
    EXPECT_EQ(w.objectCount(), 1u);
}

TEST(Copies, ReferencesInsideTheTemplatePointAtTheCopy) {
    class Gun : public Component {
      public:
        Ref<Object> muzzle;
        Ref<Object> outside;
        std::vector<Ref<Object>> parts;
        int power = 1;
        // Lists the fields under their names; the copy below is expected to carry over every one,
        // single references, lists and plain values alike.
        void describe(Fields& f) override {
            f.pub("muzzle", muzzle);
            f.pub("outside", outside);
            f.pub("parts", parts);
            f.priv("power", power);
        }
    };
    World w;
    Object& world = w.createObject("Ground");
    Object& tmpl = w.createDetached("Gun");
    Object& muzzle = w.createDetached("Muzzle");
    muzzle.setParent(&tmpl, false);
    muzzle.transform().setLocalPosition({0, 0, 2});
    auto& g = tmpl.addComponent<Gun>();
    g.muzzle = &muzzle;
    g.outside = &world;
    // Mixes an inside and an outside target in one list, so each element must be remapped on its
    // own: the first to the copy's muzzle, the second still to the ground.
    g.parts = {&muzzle, &world};
    g.power = 7;
    w.attach(tmpl, Residence::Template);

    // A quarter turn about y swings the muzzle's local (0, 0, 2) to (2, 0, 0). Added to the copy's
    // position (10, 0, 0), this gives x = 12 and z = 0.
    Object* copy = w.instantiate(tmpl, {10, 0, 0}, fromEuler({0, 90, 0}));
    auto* cg = copy->getComponent<Gun>();
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cg->muzzle.get(), copy->findChild("Muzzle"));
    EXPECT_EQ(cg->outside.get(), &world);
    EXPECT_EQ(cg->parts[0].get(), copy->findChild("Muzzle"));
    EXPECT_EQ(cg->parts[1].get(), &world);
    EXPECT_EQ(cg->power, 7) << "private fields are copied too";
    const vec3 mp = copy->findChild("Muzzle")->transform().position();
    EXPECT_NEAR(mp.x, 12, 1e-4);
    EXPECT_NEAR(mp.z, 0, 1e-4);
    EXPECT_EQ(w.find("Gun"), copy) << "the template itself is never found";
}
