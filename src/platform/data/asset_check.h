// Whether the models, pictures and sounds a scene names exist, asked while the scene loads: a
// scene that names a missing one fails its load with one message, like any other broken
// reference, instead of playing on with a hole in it.
//
// The loader knows nothing of where assets live: it asks the world's check, which the engine's
// systems install (installEngineSystems looks for the files under the assets folder). A world
// without one loads scenes without checking names.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tf {

enum class AssetKind { None, Model, Picture, Sound };

// Why the named asset cannot be used ("no model file models/tree.json"), or nothing.
using AssetCheck = std::function<std::optional<std::string>(AssetKind, const std::string& name)>;

}  // namespace tf
