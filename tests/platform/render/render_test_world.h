// A world with the render systems and a 480×800 portrait screen, for the render tests.
#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visibility.h"

namespace tf::test {

class FixedScreen : public HostServices {
  public:
    FixedScreen(int w, int h) : w_(w), h_(h) {}
    void openUrl(const std::string&) override {}
    int screenWidth() const override { return w_; }
    int screenHeight() const override { return h_; }

  private:
    int w_, h_;
};

struct RenderWorld {
    FixedScreen screen{480, 800};
    World world;
    Visibility* visibility = nullptr;

    RenderWorld() {
        // Before any addComponent: a kind added first from code would keep its C++ name, and
        // scenes loaded later in the same run could not name it.
        registerEngineComponents();
        world.setHost(&screen);
        world.log().setQuiet(true);
        world.addSystem<Materials>(world);
        visibility = &world.addSystem<Visibility>(world);
    }

    // A camera `height` above the ground looking straight down, the top of the view towards
    // +z: the game's view of a level.
    Camera& topDownCamera(float height = 10, float fov = 60) {
        Object& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, height, 0});
        o.transform().setEulerAngles({90, 0, 0});
        Camera& c = o.addComponent<Camera>();
        c.fieldOfView = fov;
        return c;
    }

    MeshRenderer& box(vec3 at, const char* name = "Box") {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.model = "#box";
        return r;
    }
};

}  // namespace tf::test
