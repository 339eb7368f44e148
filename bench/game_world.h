// A world made as the game makes one, for the benchmarks that load its scenes: the layers read
// and every component kind registered once per program, the engine's systems in frame order,
// the log quiet.
#pragma once

#include <memory>

#include "game_types.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/engine_setup.h"

namespace tf::bench {

inline void prepareGame() {
    static const bool ready = [] {
        std::string error;
        layers().load((assetsRoot() / "layers.json").string(), error);
        registerEngineComponents();
        registerGameComponents();
        return true;
    }();
    (void)ready;
}

inline std::unique_ptr<World> gameWorld() {
    prepareGame();
    auto world = std::make_unique<World>();
    installEngineSystems(*world);
    world->log().setQuiet(true);
    return world;
}

}  // namespace tf::bench
