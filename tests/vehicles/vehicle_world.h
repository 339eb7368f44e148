// The aircraft fixture world shared by the vehicle tests: the scene of vehicle_air.json loaded
// as level 1, touches fed through a TouchTracker, frames of 1/60 s with the engine's systems.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game_types.h"
#include "level/game_play.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "vehicles/air_controller.h"

namespace tf::test {

struct AirWorld : FrameStepper {
    World w;
    TouchTracker fingers;

    explicit AirWorld(const std::string& fixture = "vehicle_air.json") : FrameStepper(w, &fingers) {
        registerEngineComponents();
        registerGameComponents();
        w.log().setQuiet(true);
        installEngineSystems(w);
        w.events().setRecording(true);
        std::string error;
        EXPECT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
        loaded = loadScene(w, std::string(TF_FIXTURES) + "/" + fixture, 1, error);
        EXPECT_TRUE(loaded) << error;
    }
    bool loaded = false;

    AirController& air() const { return *w.findComponent<AirController>(); }
    Object& vehicle() const { return air().object(); }
    Rigidbody& body() const { return *vehicle().getComponent<Rigidbody>(); }
    vec3 position() const { return vehicle().transform().position(); }
    GamePlay& game() const { return *w.findComponent<GamePlay>(); }
    std::string shown() const { return w.find("Canvas/LifeText")->getComponent<Text>()->text; }

    // The first touch starts play; the finger is lifted again, so the aircraft flies free.
    void startPlay() {
        frames(1);
        fingers.down(0, {240, 400});
        frames(1);
        fingers.up(0, {240, 400});
        frames(2);
    }
    // The screen point over a world point.
    vec2 screenOf(vec3 world) const {
        const vec3 s = Camera::main(const_cast<World&>(w))->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    size_t count(std::string_view event) { return w.events().recorded(event).size(); }
};

}  // namespace tf::test
