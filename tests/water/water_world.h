// A headless world for the water's tests: every kind registered, the engine's systems, a
// 480×800 screen whose host renders into textures (headless, a render runs the hooks of what
// the camera sees), a main camera and a reflective water plane at y = 0 in front of it.
#pragma once

#include <memory>

#include "hosts/headless/headless_host.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_target.h"
#include "support/game_world.h"
#include "water/render_reflection.h"
#include "water/render_refraction.h"

namespace tf::test {

struct WaterWorld {
    World world;
    std::unique_ptr<HeadlessHost> host;
    Camera* camera = nullptr;

    WaterWorld() {
        prepareGameWorld(world);
        host = std::make_unique<HeadlessHost>(world, 480, 800);
        Object& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        // Above the sea, looking down and ahead: the level's view.
        eye.transform().setPosition({0, 10, -10});
        eye.transform().setEulerAngles({45, 0, 0});
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 50;
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 200;
    }

    // A 40 × 40 surface on the water layer with its own material, so that two surfaces' pictures
    // do not overwrite each other's properties.
    Object& water(const char* name, vec3 at, int layer = Layers::kWater) {
        Object& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.transform().setLocalScale({4, 1, 4});
        auto& r = o.addComponent<MeshRenderer>();
        r.model = "#plane";
        r.material = std::string("test_water_") + name;
        return o;
    }

    // One frame as a host draws it: the world's logic, then the before-render hooks.
    void frame() { host->step(); }
};

// How many hidden render cameras the water has made.
inline int renderCameras(const World& w) {
    int n = 0;
    for (const Object* o : w.allObjects())
        if (o->name().starts_with("RenderCamera")) ++n;
    return n;
}

inline Material* materialOf(Object& o) {
    return o.getComponent<MeshRenderer>()->drawnMaterial();
}

}  // namespace tf::test
