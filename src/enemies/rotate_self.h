// Spins its own object fast about its own up axis (1000 degrees per second, not settable).
#pragma once

#include "platform/core/component.h"
#include "platform/data/fields.h"

namespace tf {

class RotateSelf : public Component {
  public:
    static constexpr float kDegreesPerSecond = 1000;

    void describe(Fields& f) override;
    void onFrame() override;
};

}  // namespace tf
