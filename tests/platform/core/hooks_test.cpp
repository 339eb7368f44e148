/*
 * Pins down when component hooks run as objects are attached, activated, copied and removed. Most
 * tests build detached objects, give them Recorder components that write "label:hook" entries to a
 * Journal, attach them to a World, and compare the journal with the exact expected order. Others
 * use small local components that act or look around from inside their own hooks. Creation and
 * enabling happen within the triggering call, whereas starting waits for the next frame.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace tf;
using tf::test::Journal;
using tf::test::Recorder;

namespace {

// Leave frames false when a test compares the whole journal across several frames; otherwise the
// per-frame entries would be mixed in with the lifecycle ones.
Recorder& addRecorder(Object& o, Journal& j, const std::string& label, bool frames = false) {
    // Added to a detached object, so that setting the journal precedes every hook.
    auto& r = o.addComponent<Recorder>();
    r.journal = &j;
    r.label = label;
    r.recordFrames = frames;
    return r;
}

// A component that copies a template in its creation hook and checks the copy is ready.
class Copier : public Component {
  public:
    Object* source = nullptr;
    bool copyWasCreated = false;
    void onCreate() override {
        Object* c = world().instantiate(*source, vec3(1, 2, 3), quat(1, 0, 0, 0));
        // Read straight after instantiate returns, so "copy:enable" can only be last if the copy's
        // hooks ran inside that call. Recorder::shared must be set before this hook runs, and the
        // empty check is needed because back() on an empty journal is undefined.
        copyWasCreated =
            c && !Recorder::shared->empty() && Recorder::shared->back() == "copy:enable";
    }
};

}  // namespace

TEST(Hooks, LoadRunsCreationForAllThenStartsBeforeTheFirstFixedStep) {
    World w;
    Journal j;
    Object& a = w.createDetached("A");
    Object& b = w.createDetached("B");
    b.setParent(&a, false);
    addRecorder(a, j, "a", true);
    addRecorder(b, j, "b");
    w.attach(a, Residence::Scene);
    // Creation goes object by object, parent first: a is both created and enabled before b is
    // created.
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));

    j.clear();
    w.frame(0.03f);  // one fixed step's worth
    // Every start comes before the first fixed step, and b was added without frame recording, so
    // only a reports the step and the frame.
    EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:fixed", "a:frame"}));
}

TEST(Hooks, InactiveObjectIsCreatedAndStartedOnlyWhenFirstActivated) {
    World w;
    Journal j;
    Object& panel = w.createDetached("Panel");
    // Switched off before it is attached, so attaching and three frames leave the journal empty.
    panel.setActive(false);
    addRecorder(panel, j, "p");
    w.attach(panel, Residence::Scene);
    tf::test::runFrames(w, 3);
    EXPECT_TRUE(j.empty());

    panel.setActive(true);
    // Checked before any frame runs: activation itself creates and enables, and only the start is
    // left to the frame.
    EXPECT_EQ(j, (Journal{"p:create", "p:enable"}));
    w.frame(1.0f / 60);
    EXPECT_EQ(j.back(), "p:start");

    panel.setActive(false);
    panel.setActive(true);
    w.frame(1.0f / 60);
    // Created and started once; enabled and disabled with every change.
    EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:start", "p:disable", "p:enable"}));
}

TEST(Hooks, DisabledComponentStartsWhenFirstEnabled) {
    World w;
    Journal j;
    Object& o = w.createDetached("O");
    Recorder& r = addRecorder(o, j, "r");
    r.setEnabled(false);
    w.attach(o, Residence::Scene);
    tf::test::runFrames(w, 2);
    // Unlike an inactive object, a disabled component on an active one is created at attachment;
    // only enable and start wait.
    EXPECT_EQ(j, (Journal{"r:create"}));
    r.setEnabled(true);
    w.frame(1.0f / 60);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable", "r:start"}));
}

TEST(Hooks, CopyRunsCreationInsideTheCall) {
    World w;
    Journal j;
    Object& tmpl = w.createDetached("Bullet");
    // The template's own journal pointer is cleared and the static one set in its place, which is
    // where Copier looks for the copy's entries.
    addRecorder(tmpl, j, "copy").journal = nullptr;
    Recorder::shared = &j;
    w.attach(tmpl, Residence::Template);
    EXPECT_TRUE(j.empty()) << "templates never run hooks";

    Object& host = w.createDetached("Gun");
    auto& copier = host.addComponent<Copier>();
    copier.source = &tmpl;
    w.attach(host, Residence::Scene);
    EXPECT_TRUE(copier.copyWasCreated);
    Object* copy = w.find("Bullet");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), vec3(1, 2, 3));
    EXPECT_NE(copy, &tmpl);
    // The static pointer outlives this test, so it is cleared before the local journal goes away.
    Recorder::shared = nullptr;
}

TEST(Hooks, RemovalIsImmediateAndFreesAtTheEndOfTheFrame) {
    World w;
    Journal j;
    Object& o = w.createDetached("Enemy");
    Object& child = w.createDetached("Part");
    child.setParent(&o, false);
    addRecorder(o, j, "e", true);
    w.attach(o, Residence::Scene);
    w.frame(1.0f / 60);
    j.clear();

    Ref<Object> ref(&o), childRef(&child);
    // Removal reaches the child as well: both references read as none and the name lookup fails
    // before another frame has run. Disable is reported inside the call, destroy only during the
    // next frame.
    w.remove(o);
    EXPECT_FALSE(ref) << "dead at once";
    EXPECT_FALSE(childRef);
    EXPECT_EQ(w.find("Enemy"), nullptr);
    EXPECT_EQ(j, (Journal{"e:disable"}));
    w.frame(1.0f / 60);
    EXPECT_EQ(j, (Journal{"e:disable", "e:destroy"})) << "no frame hook after removal";
}

TEST(Hooks, ComponentCanRemoveItselfDuringItsFrame) {
    class Quitter : public Component {
      public:
        int frames = 0;
        void onFrame() override {
            ++frames;
            // Removes the component while the world is still walking the frame hooks, so the walk
            // must survive losing the entry it is on. The object itself stays, with no components.
            removeSelf();
        }
    };
    World w;
    Object& o = w.createObject("O");
    auto& q = o.addComponent<Quitter>();
    Ref<Quitter> ref(&q);
    w.frame(1.0f / 60);
    EXPECT_FALSE(ref);
    w.frame(1.0f / 60);
    EXPECT_TRUE(o.components().empty());
}

TEST(Hooks, ACopysCreationHookSeesItsWholeSubtreeActive) {
    class Root : public Component {
      public:
        bool childActive = false;
        bool foundChildPart = false;
        // Runs while the copy is still being created, yet the child must already count as active
        // and its component must be reachable. A hook may therefore use its whole subtree, though
        // the children's own hooks may not have run yet.
        void onCreate() override {
            Object* c = object().findChild("Part");
            childActive = c && c->activeInHierarchy();
            foundChildPart = object().getComponentInChildren<Recorder>() != nullptr;
        }
    };
    World w;
    Object& tmpl = w.createDetached("Tank");
    Object& part = w.createDetached("Part");
    part.setParent(&tmpl, false);
    tmpl.addComponent<Root>();
    part.addComponent<Recorder>();
    w.attach(tmpl, Residence::Template);
    Object* copy = w.instantiate(tmpl, {}, quat(1, 0, 0, 0));
    auto* r = copy->getComponent<Root>();
    EXPECT_TRUE(r->childActive);
    EXPECT_TRUE(r->foundChildPart);
}
