// The look of a scene that belongs to no single object: the sky gradient, the ambient light
// (a hemisphere: sky colour from above, ground colour from below) and the distance fog. One per
// scene; a scene without one gets the defaults.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class World;

class RenderSettings : public Component {
  public:
    Color skyTopColor{0.25f, 0.50f, 0.85f, 1};
    Color skyHorizonColor{0.75f, 0.87f, 0.97f, 1};
    Color ambientSkyColor{0.60f, 0.68f, 0.80f, 1};
    Color ambientGroundColor{0.35f, 0.32f, 0.28f, 1};
    float ambientIntensity = 1;
    bool fog = true;
    Color fogColor{0.75f, 0.87f, 0.97f, 1};
    float fogStart = 60;  // world units from the camera
    float fogEnd = 180;

    void describe(Fields& f) override;

    // The scene's settings, or the defaults when it has none.
    static const RenderSettings& of(World& world);
};

}  // namespace tf
