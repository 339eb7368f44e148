// Drives its object straight ahead along its own forward axis.
#pragma once

#include "platform/core/component.h"
#include "platform/data/fields.h"

namespace tf {

class MoveForward : public Component {
  public:
    float speed = 10;  // units per second

    void describe(Fields& f) override;
    void onFrame() override;
};

}  // namespace tf
