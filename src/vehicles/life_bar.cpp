#include "vehicles/life_bar.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/ui/text.h"

namespace tf {

std::string percentText(float life, float maxLife) {
    // Every step stays in float: in double 7 of 10 comes out as 69.99999... and reads "69".
    const float percent = life / maxLife * 100.0f;
    // A display never shows a sign, and a broken maximum (0, negative, NaN) must not wrap an
    // int: such values read as empty life.
    if (!(percent > 0.0f) || !(maxLife > 0.0f)) return "0";
    if (percent >= 2147483520.0f) return "2147483520";
    return std::to_string(static_cast<int>(percent));
}

void LifeBar::describe(Fields& f) {
    f.priv("percentsText", percentsText);
    f.priv("maxLife", maxLife);
}

void LifeBar::onStart() {
    percentsText = object().getComponent<Text>();
    if (percentsText) percentsText->text = "100";
}

void LifeBar::SetMaxLife(float _maxLife) {
    maxLife = _maxLife;
}

void LifeBar::ShowPercentage(float life) {
    // A hit can land before the display's first frame; find the text then.
    if (!percentsText) percentsText = object().getComponent<Text>();
    if (percentsText) percentsText->text = percentText(life, maxLife);
}

}  // namespace tf
