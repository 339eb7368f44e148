/*
 * Loads a fixture scene and its template files into a world and checks what comes out: field
 * values, references, event bindings, active state and where objects live. The fixture registers
 * the component kinds and sets the assets root before a test body loads anything. Tests then reach
 * objects by name and compare pointers, because a copy and its original can hold equal values and
 * still be the wrong object. Later cases cover templates kept across scenes, copies made by hand,
 * templates found beside the scene file, and a missing file.
 */
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/data/data_test_kinds.h"
#include "platform/data/handlers.h"
#include "platform/store/temp_folder.h"

namespace tf::datatest {
namespace {

class SceneLoader : public ::testing::Test {
  protected:
    void SetUp() override { registerKinds(); }

    // Reports the loader's message itself and also returns the result, so a caller can wrap it in
    // ASSERT_TRUE and stop before touching objects that were not built.
    bool load(int index = 5) {
        std::string error;
        const bool ok =
            loadScene(world, std::string(TF_FIXTURES) + "/data_references.json", index, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Looks through scene roots first, then survivors, and returns the first with that name. On a
    // miss it records a failure but must still return a reference, so it falls back to the first
    // scene root; that needs at least one to exist.
    Object& root(std::string_view name) {
        for (Residence r : {Residence::Scene, Residence::Survivor})
            for (Object* o : world.roots(r))
                if (o->name() == name) return *o;
        ADD_FAILURE() << "no root " << name;
        return *world.roots(Residence::Scene).front();
    }

    // Declared before the world, so it is constructed first and destroyed after it.
    AssetsRootScope scope{TF_FIXTURES};
    World world;
};

TEST_F(SceneLoader, ReadsEveryFieldKindAndResolvesReferences) {
    ASSERT_TRUE(load());
    EXPECT_EQ(world.sceneIndex(), 5);
    EXPECT_EQ(world.sceneName(), "References");

    Object& controller = root("Controller");
    Object& canvas = root("Canvas");
    Object* panel = canvas.findChild("Panel");
    Object* button = canvas.findChild("Panel/Button");
    ASSERT_TRUE(panel && button);
    auto* p = controller.getComponent<DataProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(controller.tag(), "GameController");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, INT32_MIN);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->size, vec2(1, 2));
    EXPECT_EQ(p->offset, vec3(1, 2, 3));
    EXPECT_EQ(p->area, (Rect{0, 0, 10, 20}));
    // The alpha is 128 of 255 steps, about 0.502 and not 0.5; the exact comparison needs the same
    // division.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->mask, layers().mask({"Enemy", "Bound"}));
    EXPECT_EQ(p->mode, ProbeMode::Busy);
    EXPECT_EQ(p->icon.name, "star_icon");
    EXPECT_EQ(p->clip.name, "explosion");
    EXPECT_EQ(p->speeds, (std::vector<int32_t>{1, 2, 3}));

    // References by id and by path, forwards in the file, into inactive objects.
    EXPECT_EQ(p->target.get(), panel);
    EXPECT_EQ(p->partner.get(), button->getComponent<DataTarget>());
    ASSERT_EQ(p->waypoints.size(), 3u);
    EXPECT_EQ(p->waypoints[0].get(), panel);
    // A null entry keeps its slot, so the entries after it do not shift: the list still has three.
    EXPECT_EQ(p->waypoints[1].get(), nullptr);
    EXPECT_EQ(p->waypoints[2].get(), &canvas);
    ASSERT_TRUE(p->bullet);
    EXPECT_EQ(p->bullet.path, "templates/data_bullet.json");
    EXPECT_EQ(p->bullet.get()->name(), "Bullet");
    EXPECT_EQ(p->bullet.get()->residence(), Residence::Template);
    EXPECT_FALSE(p->bullet.get()->activeInHierarchy());

    // Bindings of each argument kind call their handlers.
    auto* t = button->getComponent<DataTarget>();
    EXPECT_EQ(t->hits, 4);
    EXPECT_TRUE(invokeBinding(p->onClick));
    EXPECT_EQ(t->added, 3);
    ASSERT_EQ(p->actions.size(), 3u);
    EXPECT_TRUE(invokeBinding(p->actions[0]));
    EXPECT_TRUE(invokeBinding(p->actions[1]));
    // This entry shows as null in the state dump test; invoking it reports false and leaves the
    // counts below untouched.
    EXPECT_FALSE(invokeBinding(p->actions[2]));
    EXPECT_EQ(t->pings, 1);
    EXPECT_EQ(t->picked, &controller);

    EXPECT_FALSE(panel->activeSelf());
    // The button is switched on itself but lies under the inactive panel, so only its state in the
    // hierarchy is false.
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(controller.activeInHierarchy());
    Object& keeper = root("Keeper");
    EXPECT_EQ(keeper.residence(), Residence::Survivor);
    EXPECT_FALSE(keeper.getComponent<DataTarget>()->enabled());
    // The first root's creation hook already saw every object, active, in the world.
    EXPECT_EQ(p->seenAtCreate, static_cast<int32_t>(world.allObjects().size()));
    EXPECT_EQ(p->found.get(), root("Turret A").findChild("Barrel"));
}

TEST_F(SceneLoader, ATemplateObjectIsACopyWithItsOverrides) {
    ASSERT_TRUE(load());
    Object& turret = root("Turret A");
    EXPECT_EQ(turret.layer(), layers().byName("Enemy"));
    EXPECT_EQ(turret.transform().position(), vec3(3, 0, 40));
    auto* p = turret.getComponent<DataProbe>();
    EXPECT_EQ(p->count, 30);
    // The copy's own references point into the copy, not into the template.
    Object* barrel = turret.findChild("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(p->target.get(), barrel);
    EXPECT_EQ(p->partner.get(), barrel->getComponent<DataTarget>());
    EXPECT_EQ(p->waypoints[0].get(), &turret);
    // The bullet template was read once for both files that name it.
    EXPECT_EQ(p->bullet.get(), root("Controller").getComponent<DataProbe>()->bullet.get());
    // One root for the turret template and one for the bullet template.
    EXPECT_EQ(world.roots(Residence::Template).size(), 2u);
}

TEST_F(SceneLoader, TemplatesAreReadOncePerRun) {
    ASSERT_TRUE(load());
    Object* bullet = root("Controller").getComponent<DataProbe>()->bullet.get();
    world.unloadScene();
    ASSERT_TRUE(load(6));
    EXPECT_EQ(world.roots(Residence::Template).size(), 2u);
    EXPECT_EQ(root("Controller").getComponent<DataProbe>()->bullet.get(), bullet);
    std::string error;
    // The "./" spells the same file differently and must still lead to the template already read.
    EXPECT_EQ(loadTemplate(world, "templates/./data_bullet.json", error), bullet) << error;
}

TEST_F(SceneLoader, ACopyOfATemplatePointsIntoItself) {
    std::string error;
    Object* original = loadTemplate(world, "templates/data_turret.json", error);
    ASSERT_NE(original, nullptr) << error;
    // Lookup by name skips templates, so the same search can only find the copy once it has been
    // made.
    EXPECT_EQ(world.find("Turret"), nullptr);

    Object* copy = world.instantiate(*original, vec3(5, 0, 0), quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(world.find("Turret"), copy);
    Object* barrel = copy->findChild("Barrel");
    auto* p = copy->getComponent<DataProbe>();
    EXPECT_EQ(p->target.get(), barrel);
    EXPECT_EQ(p->partner.get(), barrel->getComponent<DataTarget>());
    EXPECT_EQ(p->waypoints[0].get(), copy);
    EXPECT_EQ(p->waypoints[1].get(), barrel);
    EXPECT_EQ(p->onClick.target.get(), barrel->getComponent<DataTarget>());
    EXPECT_EQ(p->onClick.objectArg.get(), copy);
    // The copy stands at (5, 0, 0) unrotated, so the barrel, 1 above its root, lands at (5, 1, 0).
    EXPECT_EQ(barrel->transform().position(), vec3(5, 1, 0));
    // What lies outside the template is shared.
    EXPECT_EQ(p->bullet.get(), original->getComponent<DataProbe>()->bullet.get());
    EXPECT_GE(p->seenAtCreate, 0);
}

TEST_F(SceneLoader, ASceneOutsideTheAssetsFindsTemplatesBesideIt) {
    testing::TempFolder empty;
    // Replaces the root set by the fixture with an empty folder, so the templates can only come
    // from beside the scene file. The reference still keeps its short relative path, not the place
    // where the file was found.
    setAssetsRoot(empty.path());
    ASSERT_TRUE(load());
    EXPECT_EQ(root("Turret A").getComponent<DataProbe>()->bullet.path,
              "templates/data_bullet.json");
    EXPECT_EQ(world.roots(Residence::Template).size(), 2u);
}

TEST_F(SceneLoader, AMissingTemplateFileIsAnError) {
    std::string error;
    EXPECT_EQ(loadTemplate(world, "templates/none.json", error), nullptr);
    EXPECT_EQ(error, "templates/none.json: template file \"templates/none.json\" not found");
    // A failed template load leaves no half-built object behind.
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace tf::datatest
