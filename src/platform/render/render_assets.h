// Where the render data lives: models (assets/models/NAME.json), the shared material
// definitions (assets/models/materials.json) and the quality presets (assets/quality.json).
// Hosts that ship the assets elsewhere set the root once at start-up.
#pragma once

#include <string>

namespace tf {

const std::string& renderAssetRoot();
void setRenderAssetRoot(std::string root);

}  // namespace tf
