// Gives the water's shared material the direction of the sunlight, "_LightDir" (the way the
// light travels as x, y, z; w is 0), before the surface is drawn, so the sun's glints follow
// the light as it turns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tf {

class WaterSpecular : public Component {
  public:
    Ref<Object> directionalLight;  // the object of the scene's sun

    void describe(Fields& f) override;
    void onBeforeRender(Camera& camera) override;
};

}  // namespace tf
