// A world set up as the game runs one: every component kind registered, the engine's systems
// in frame order, the log quiet and the event log recorded for the test to read.
#pragma once

#include "game_types.h"
#include "platform/core/world.h"
#include "platform/engine_setup.h"

namespace tf::test {

inline void prepareGameWorld(World& world) {
    registerEngineComponents();
    registerGameComponents();
    installEngineSystems(world);
    world.log().setQuiet(true);
    world.events().setRecording(true);
}

}  // namespace tf::test
