// Loading scenes and templates from their JSON files (format: docs/scene_format.md).
//
// A load is all or nothing. The whole tree is built outside the world (World::createDetached),
// then every reference is resolved in a second pass, once every object of the file exists, so
// a reference may point forwards. Only when nothing is wrong are the roots attached (all at
// once: World::attachAll) and their creation hooks run; on the first problem everything the
// load built is discarded, including templates it read for the first time, and the load fails
// with one message:
//
//     scenes/03_harbour.json: /objects/2/components/0/speed: must be a number, not a string
//
// The file is named relative to assets/ where it lies inside it. A broken template gives the
// template's own message, naming the template file. Nothing here throws.
#pragma once

#include <string>

#include "platform/core/world.h"

namespace tf {

// Builds the scene in `file` as scene `index`. The current scene is not touched: callers that
// replace a scene unload it first (World::loadSceneNow does).
bool loadScene(World& world, const std::string& file, int index, std::string& error);

// The root of a template file (relative to assets/), read on first use and kept for the run.
Object* loadTemplate(World& world, const std::string& path, std::string& error);

// The world's scene loader for scene indices: assets/scenes/NN_*.json.
World::SceneLoader makeAssetSceneLoader();

}  // namespace tf
