// The life display of the in-game interface: a whole percentage of the vehicle's maximum life.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tf {

class Text;

// The percentage as the display writes it: life / maxLife * 100 worked out in 32-bit float and
// truncated toward zero (9.99 of 10 reads "99", never "100"). A maximum that is zero, negative
// or not a number, or a result outside the int range, reads "0" rather than wrapping around.
std::string percentText(float life, float maxLife);

class LifeBar : public Component {
  public:
    void describe(Fields& f) override;
    void onStart() override;

    void SetMaxLife(float _maxLife);
    float GetMaxLife() const { return maxLife; }
    void ShowPercentage(float life);

  private:
    Ref<Text> percentsText;
    float maxLife = 0;
};

}  // namespace tf
