// A world with the engine's parts and one fixture scene, for tests that open a real window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hosts/desktop/desktop_host.h"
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

// Runs the world in a window up to frame `atFrame` and keeps that frame's pixels; the PNG the
// host writes on the way is removed again.
struct WindowShot {
    bool opened = false;
    bool written = false;
    int exitCode = -1;
    ScreenPixels pixels;
};

inline WindowShot windowShot(World& world, uint64_t atFrame, const std::string& name) {
    WindowShot shot;
    DesktopOptions o;
    o.screenshot = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    o.atFrame = atFrame;
    DesktopHost host(world, o);
    std::string error;
    shot.opened = host.open(error);
    EXPECT_TRUE(shot.opened) << error;
    if (!shot.opened) return shot;
    shot.exitCode = host.run();
    shot.written = host.screenshotWritten();
    shot.pixels = host.screenshotPixels();
    std::filesystem::remove(o.screenshot);
    return shot;
}

}  // namespace tf::test
