/*
 * Maps tween progress to eased progress, clamped first so that a late frame cannot overshoot the
 * target.
 */
#include "platform/anim/easing.h"

#include "platform/math/math.h"

namespace tf {

float ease(Ease e, float t) {
    t = clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace tf
