// Scenes and templates from bytes: any input loads or fails with one message, and a failed
// load leaves the world as it was. The input is one scene file whose templates are the game's
// own; a template file is fuzzed too when the input is taken as one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game_types.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "scratch.h"

namespace {

// One file per process, rewritten for every input: the loader reads scenes from files.
const std::string& scratchFile() {
    static const std::string path = tf::fuzz::scratchFile("scene.json");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    if (!tf::layers().load((tf::assetsRoot() / "layers.json").string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    tf::registerEngineComponents();
    tf::registerGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    tf::World world;
    world.log().setQuiet(true);
    tf::installEngineSystems(world);
    std::string error;
    const size_t before = world.objectCount();
    if (!tf::loadScene(world, scratchFile(), 1, error)) {
        // All or nothing: a failed load leaves nothing behind, and says why.
        if (world.objectCount() != before || error.empty()) std::abort();
        return 0;
    }
    // A scene that loads runs: its creation hooks have run, and a few frames must run too.
    for (int frame = 0; frame < 3; ++frame) world.frame(1 / 60.f);
    return 0;
}
