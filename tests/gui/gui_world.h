// A world with the engine's parts and one fixture scene, for tests that open a real window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"

namespace tf::test {

inline std::unique_ptr<World> guiWorld(const std::string& fixture) {
    static const bool registered = [] {
        std::string error;
        EXPECT_TRUE(layers().load((assetsRoot() / "layers.json").string(), error)) << error;
        registerEngineComponents();
        return true;
    }();
    (void)registered;
    auto world = std::make_unique<World>();
    installEngineSystems(*world);
    world->log().setQuiet(true);
    std::string error;
    EXPECT_TRUE(loadScene(*world, std::string(TF_FIXTURES) + "/" + fixture, 0, error)) << error;
    return world;
}

}  // namespace tf::test
