// The level's scrolling view as the things in it see it: how fast it scrolls and where its
// lower edge lies. The level camera implements it; a vehicle keeps pace with the scroll, and
// what falls behind the lower edge is left behind. Like the level link, it lives below the
// level so that enemies and vehicles need not include the level's camera.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class ScrollingView : public Component {
  public:
    // The scroll speed factor: world units per second = speed × fixed step.
    virtual float scrollSpeed() const = 0;
    // World z of the view's lower edge on the plane the vehicle moves in: what falls more than
    // a little behind it has been passed by the view.
    virtual float getLowerBound() const = 0;
    // World z of the view's lower edge at the camera-space depth of `position`.
    virtual float getLowerBound(vec3 position) const = 0;
};

}  // namespace tf
