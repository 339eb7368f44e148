// A small level for the end of a level and the transitions: both results panels with every
// named line, the pause and loading panels, a vehicle with guns, two armed enemies (150 stars)
// and an inactive one, and the three sounds of the results.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/ads/ads.h"
#include "platform/ads/scripted_ad_service.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"

namespace tf::test {

using Settings = std::vector<std::pair<std::string, int>>;

struct ResultsLevel : FrameStepper {
    World world;
    HeadlessHost host{world, 480, 800};
    ScriptedAdService* ads = nullptr;

    // Loads the fixture as scene `level`; every later load (a transition) loads it again under
    // the index asked for.
    explicit ResultsLevel(int level = 1, const Settings& settings = {}, bool scriptedAds = false)
        : FrameStepper(world) {
        prepareGameWorld(world);
        if (scriptedAds) {
            auto service = std::make_unique<ScriptedAdService>();
            ads = service.get();
            world.system<Ads>()->setService(std::move(service));
        }
        for (const auto& [key, value] : settings) world.store().set(key, value);
        world.setSceneLoader([](World& w, int index, std::string& error) {
            return loadScene(w, TF_FIXTURES "/results_level.json", index, error);
        });
        std::string error;
        EXPECT_TRUE(world.loadSceneNow(level, error)) << error;
    }

    GamePlay& game() { return *world.findComponent<GamePlay>(); }
    // An element under the canvas, shown or hidden ("LevelCompletedPanel/NextButton").
    Object* ui(const std::string& path) {
        Object* canvas = world.find("Canvas");
        Object* o = canvas ? canvas->findChild(path) : nullptr;
        if (!o) ADD_FAILURE() << "no element " << path;
        return o;
    }
    template <class T>
    T* ui(const std::string& path) {
        Object* o = ui(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    std::string text(const std::string& path) {
        const Text* t = ui<Text>(path);
        return t ? t->text : "<missing>";
    }

    // Game time runs from the frame after the touch.
    void startPlay() {
        frame();
        frame({Touch{0, {240, 300}, {0, 0}, TouchPhase::Began}});
        frame();
    }
    // Runs frames for `seconds` of real time: game time too while the clock runs, and still an
    // end when a scene loaded meanwhile has frozen it.
    void run(double seconds) {
        const double until = world.clock().unscaledTime() + seconds - 1e-6;
        while (world.clock().unscaledTime() < until) frame();
    }
    double now() const { return world.clock().time(); }

    // The value each result line ended with, in order.
    std::vector<std::pair<std::string, int>> finishedLines() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : world.events().recorded("result line finished"))
            out.emplace_back(e["label"], e["value"]);
        return out;
    }
    int eventCount(const char* name) {
        return static_cast<int>(world.events().recorded(name).size());
    }
};

}  // namespace tf::test
