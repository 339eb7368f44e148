// A small weapons scene loaded from a fixture and run frame by frame, with the lookups the
// weapons tests share: components by object path, live projectiles, recorded events.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "support/game_world.h"
#include "weapons/base_bullet.h"

namespace tf::test {

// The world is declared before the host because the host is built from it, and is therefore also
// destroyed after it.
struct WeaponsWorld {
    World world;
    HeadlessHost host{world, 480, 800};

    // Prepares the world, then reads the layers, then the scene. A failure in either file is
    // recorded with its error text and returned as false; the test must stop there.
    bool load(const char* fixture) {
        test::prepareGameWorld(world);
        std::string error;
        if (!layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) {
            ADD_FAILURE() << error;
            return false;
        }
        const bool ok = loadScene(world, std::string(TF_FIXTURES "/") + fixture, 1, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    // The path must name an object that has a T. The checks do not end the test; they put the path
    // into its output.
    template <class T>
    T& get(std::string_view path) {
        Object* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    void frame(float dt = HeadlessHost::kFrameTime) { world.frame(dt); }
    void run(float seconds) {
        // Rounds to the nearest frame, so float error cannot drop one: 0.1 s is 6 frames, 1.8 s is
        // 108, and 0.005 s is none.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    double now() const { return world.clock().time(); }

    std::vector<BaseBullet*> projectiles() const { return world.findComponents<BaseBullet>(); }
    size_t count(std::string_view event) { return world.events().recorded(event).size(); }
    std::vector<nlohmann::json> events(std::string_view event) {
        return world.events().recorded(event);
    }
};

}  // namespace tf::test
