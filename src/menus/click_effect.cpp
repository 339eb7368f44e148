/*
 * One sequence places the effect on the button, starts growth and fade together, waits them out
 * and puts the picture back. Both references are weak points across the wait, so the effect is
 * looked up afresh afterwards.
 */
#include "menus/click_effect.h"

#include "platform/anim/tweens.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tf {

namespace {

Image* imageOf(const Ref<Object>& effect) {
    Object* o = effect.get();
    return o ? o->getComponent<Image>() : nullptr;
}

}  // namespace

Sequence playClickEffect(Ref<Object> effect, Ref<RectTransform> on) {
    Object* o = effect.get();
    if (!o) co_return;
    if (auto* rect = o->getComponent<RectTransform>(); rect && on)
        rect->setCanvasPosition(on->canvasPosition());
    Image* image = imageOf(effect);
    if (image) image->setEnabled(true);
    if (Tweens* tweens = o->world().system<Tweens>()) {
        tweens->scale(*o, vec3(kClickEffectScale), kClickEffectSeconds);
        if (image) tweens->fadeAlpha(*image, 0, kClickEffectSeconds);
    }
    // The wait of 0.65 s outlasts the 0.6 s tweens by 0.05 s, so neither is still writing scale or
    // alpha when the reset sets them.
    co_await wait(kClickEffectResetAfter);
    if (Object* after = effect.get()) after->transform().setLocalScale(vec3(1));
    if (Image* after = imageOf(effect)) {
        after->setEnabled(false);
        after->setAlpha(1);
    }
}

}  // namespace tf
