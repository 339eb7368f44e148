// A glow sprite drawn over an object, like a lens flare: pickups shine with it. The renderer
// draws every enabled Glow facing the camera at its object's position; switching it off is
// switching the component off (setOn).
#pragma once

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class Glow : public Component {
  public:
    Color color{1, 0.9f, 0.5f, 1};
    float size = 1;  // world units across
    float brightness = 1;
    PictureRef picture;  // empty: the renderer's soft round spot

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void setOn(bool on) { setEnabled(on); }
    bool isOn() const { return isActiveAndEnabled(); }
    vec3 position() const;
};

}  // namespace tf
