// A camera's own sky: a camera whose clear mode is Sky draws this material's gradient instead
// of the scene's. Render cameras made by the water copy it from the camera they follow.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace tf {

class Skybox : public Component {
  public:
    std::string material;  // a shared material, shader "sky"; "" draws the scene's sky

    void describe(Fields& f) override;
};

}  // namespace tf
