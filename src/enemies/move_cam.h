// Drifts its object by a fixed velocity in world space: clouds, haze, far props.
#pragma once

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class MoveCam : public Component {
  public:
    vec3 speed{0, 0, 0.2f};  // units per second, world space

    void describe(Fields& f) override;
    void onFrame() override;
};

}  // namespace tf
