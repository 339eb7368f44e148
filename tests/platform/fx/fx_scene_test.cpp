#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/fx/effects.h"
#include "platform/fx/glow.h"
#include "platform/fx/particle_system.h"
#include "support/recorder.h"

using namespace tf;

namespace {

// Scene data as the levels write it: effects and sounds named in JSON, an explosion copied from
// a template, all in a world set up by the engine's own start-up.
class FxScene : public ::testing::Test {
  protected:
    FxScene() {
        registerEngineComponents();
        w.log().setQuiet(true);
        installEngineSystems(w);
        // Sounds come from the game's own folder; the scene and its template from the fixtures.
        setAssetsRoot(TF_FIXTURES);
        w.events().setRecording(true);
        w.system<Audio>()->bank().setAssetRoot(TF_SOURCE_DIR "/assets");
        // The names are checked against the assets folder, here the fixtures, which hold no
        // sounds of their own.
        w.setAssetCheck({});
    }
    void TearDown() override { setAssetsRoot({}); }
    World w;
};

}  // namespace

TEST_F(FxScene, LoadedEffectsPlayAndACopiedExplosionFlashesAndSounds) {
    std::string error;
    ASSERT_TRUE(loadScene(w, std::string(TF_FIXTURES) + "/fx_scene.json", 1, error)) << error;
    Object* boomTemplate = loadTemplate(w, "templates/fx_explosion.json", error);
    ASSERT_TRUE(boomTemplate) << error;
    tf::test::runFrames(w, 30);

    Effects& fx = *w.system<Effects>();
    ASSERT_EQ(fx.particleSystems().size(), 1u);
    EXPECT_NEAR(double(fx.particleSystems()[0]->particleCount()), 5 + 15, 1);
    ASSERT_EQ(fx.glows().size(), 1u);
    EXPECT_FLOAT_EQ(fx.glows()[0]->size, 1.5f);
    EXPECT_TRUE(w.find("Counter")->getComponent<SoundSource>()->isPlaying());

    Object* boom = w.instantiate(*boomTemplate, vec3(0, 0, 20), quat(1, 0, 0, 0));
    w.remove(*boom, 2.0f);
    tf::test::runFrames(w, 1);
    EXPECT_EQ(fx.particleSystems().back()->particleCount(), 40u);
    EXPECT_TRUE(boom->getComponent<SoundSource>()->isPlaying());
    tf::test::runFrames(w, 130);  // the copy is gone, and its sound with it
    EXPECT_EQ(fx.particleSystems().size(), 1u);

    std::vector<std::string> played;
    for (auto& e : w.events().recorded("sound played")) played.push_back(e["sound"]);
    EXPECT_EQ(played, (std::vector<std::string>{"tick", "explosion"}));
    for (auto& l : w.log().lines()) ADD_FAILURE() << l;
}
