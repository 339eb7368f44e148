// What images and texts share: a colour with alpha, and whether touches can land on it.
// The colour drawn is the graphic's colour with its alpha multiplied by the groups above it.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class Graphic : public Component {
  public:
    Color color;
    // Off for decorations that must not swallow touches meant for what lies under them.
    bool raycastTarget = true;

    void describe(Fields& f) override;

    float alpha() const { return color.a; }
    // Keeps red, green and blue: fades touch only alpha.
    void setAlpha(float a) { color.a = a; }
    // The alpha on screen: own alpha times the groups above.
    float effectiveAlpha() const;
};

}  // namespace tf
