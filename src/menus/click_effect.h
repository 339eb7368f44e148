// The burst that marks a newly selected level: a picture placed on the button grows to 2.5 times
// its size while it fades out over 0.6 s, and 0.65 s after it began it is put back, hidden, at
// its own size and fully opaque, ready for the next click.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace tf {

class Object;
class RectTransform;

inline constexpr float kClickEffectScale = 2.5f;
inline constexpr float kClickEffectSeconds = 0.6f;
inline constexpr float kClickEffectResetAfter = 0.65f;

// `effect` carries an image; `on` is the button it bursts from. Either may be gone by the time
// a step runs; the steps then skip it.
Sequence playClickEffect(Ref<Object> effect, Ref<RectTransform> on);

}  // namespace tf
