// The ground vehicle fixture world shared by the steering tests: vehicle_land.json loaded as
// level 6 (a two-turret tank under a camera looking straight down from 10 units), touches
// fed through a TouchTracker, frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "level/game_camera.h"
#include "level/game_play.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"
#include "vehicles/land_controller.h"

namespace tf::test {

struct LandWorld : FrameStepper {
    World w;
    TouchTracker fingers;
    bool loaded = false;

    // `beforeLoad` may set saved settings the level reads when it is created.
    explicit LandWorld(const std::function<void(World&)>& beforeLoad = {})
        : FrameStepper(w, &fingers) {
        prepareGameWorld(w);
        std::string error;
        EXPECT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
        if (beforeLoad) beforeLoad(w);
        loaded = loadScene(w, TF_FIXTURES "/vehicle_land.json", 6, error);
        EXPECT_TRUE(loaded) << error;
    }

    LandController& tank() const { return *w.findComponent<LandController>(); }
    Object& vehicle() const { return tank().object(); }
    Rigidbody& body() const { return *vehicle().getComponent<Rigidbody>(); }
    vec3 position() const { return vehicle().transform().position(); }
    Object& part(const std::string& name) const { return *vehicle().findChild(name); }
    GameCamera& camera() const { return *w.findComponent<GameCamera>(); }
    // An object of the scene by name, switched off or not.
    Object& sceneObject(std::string_view name) const {
        for (Object* o : w.allObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return vehicle();
    }

    // The first touch starts play. It goes down where play places the vehicle, so the vehicle
    // takes it for a tap on its grab area (it sees it in the same frame): that finger lifts
    // again without driving or aiming.
    void startPlay() {
        frames(1);
        const vec3 p = position();
        const vec2 on = screenOf({p.x, p.y, camera().getLowerBound(p) + 2});
        fingers.down(9, on);
        frames(1);
        fingers.up(9, on);
        frames(2);
    }
    // The screen point over a world point.
    vec2 screenOf(vec3 world) const {
        const vec3 s = Camera::main(const_cast<World&>(w))->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    size_t count(std::string_view event) { return w.events().recorded(event).size(); }

    bool moving() const { return fieldOf<bool>(tank(), "isMoving"); }
    vec3 direction(size_t turret) const {
        return fieldOf<std::vector<vec3>>(tank(), "cannonDirections").at(turret);
    }
};

// The heading of an object in world space, degrees in (-180, 180].
inline float headingOf(const Object& o) {
    return deltaAngle(0, o.transform().eulerAngles().y);
}

}  // namespace tf::test
