// Spins a list of parts about their own up axes: radar dishes, rotors, propellers. A flier
// switches its spinner off (setEnabled) while it waits and on again when it wakes up; a
// switched-off spinner leaves its parts at the angles they reached.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

enum class Direction : int32_t { Left = 0, Right = 1 };

std::span<const char* const> enumNames(Direction);

class RotateAnimation : public Component {
  public:
    std::vector<Ref<Object>> objects;
    float time = 100;  // degrees per second
    Direction direction = Direction::Right;

    void describe(Fields& f) override;
    void onFrame() override;

  private:
    int32_t sign = 1;
};

}  // namespace tf
