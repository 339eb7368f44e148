// A light: the sun (directional, shining along its object's forward axis) or a point light with
// a range. The host shades with the brightest directional light and the nearest point lights;
// the game changes intensities (dimming the scene while a level waits for its first touch).
#pragma once

#include <span>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class World;

enum class LightType { Directional, Point };
std::span<const char* const> enumNames(LightType);

class Light : public Component {
  public:
    // Not "type": scene files use that key for the component's kind.
    LightType lightType = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;  // point lights: where their light has faded to nothing

    void describe(Fields& f) override;

    // The direction the light travels (directional lights).
    vec3 direction() const;
    // The active, enabled directional light with the highest intensity, or none.
    static Light* sun(World& world);
};

}  // namespace tf
