// Easing curves for tweens. The default is ease-out quad: fast at first, settling gently into
// place, which reads well for both slide-ins and fades at the short durations the interface
// uses. Curves map 0 to 0 and 1 to 1.
#pragma once

namespace tf {

enum class Ease { Linear, OutQuad, InOutQuad };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float ease(Ease e, float t);

}  // namespace tf
