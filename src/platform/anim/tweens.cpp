/*
 * Steps values on objects and components towards targets over time. The starting calls fill a
 * Tween and pass it to add(), which applies the options and appends it to tweens_; update() then
 * moves each entry on. begin() captures the start value, in add() without a delay and in update()
 * once a delay has run out. alive() must hold before read() or write() touches a target. Ended
 * entries are marked with a negative duration and swept after the loop.
 */
#include "platform/anim/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tf {

namespace {
// Frame times are summed in floats; a delay or duration that is met to within this counts as
// met, so a tween queued behind another of the same length starts in the frame the first ends.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

const char* tweenKindName(TweenKind k) {
    switch (k) {
        case TweenKind::Move:
            return "move";
        case TweenKind::Fade:
            return "fade";
        case TweenKind::Scale:
            return "scale";
        case TweenKind::Tint:
            return "tint";
        case TweenKind::Rotate:
            return "rotate";
    }
    return "?";
}

void Tweens::add(Tween t, float duration, const TweenOptions& o) {
    // Negative input becomes 0, which also keeps a new tween clear of the negative duration that
    // marks a finished one.
    t.duration = std::max(0.0f, duration);
    t.delay = std::max(0.0f, o.delay);
    t.pingPong = o.pingPong;
    t.ease = o.ease;
    t.createdFrame = world_.frameCount();
    // The start value is captured during the call, so changes the caller makes to it afterwards
    // are overwritten by the next update.
    if (t.delay <= 0) begin(t);
    tweens_.push_back(std::move(t));
}

void Tweens::moveAnchored(RectTransform& widget, vec2 to, float duration, TweenOptions o) {
    Tween t;
    t.kind = TweenKind::Move;
    t.owner = &widget.object();
    t.object = &widget.object();
    t.component = &widget;
    t.to = vec4(to, 0, 0);
    add(std::move(t), duration, o);
}

void Tweens::fadeAlpha(Graphic& graphic, float to, float duration, TweenOptions o) {
    Tween t;
    t.kind = TweenKind::Fade;
    t.owner = &graphic.object();
    t.object = &graphic.object();
    t.component = &graphic;
    t.to = vec4(to);
    add(std::move(t), duration, o);
}

// The root is the owner and each graphic's object the target, so kill() on the root ends the whole
// fade, while kill() on a child ends only the tweens that child owns or is moved by. The result is
// 0 when no graphic passes the filter.
int Tweens::fadeAlphaInChildren(Object& root, float to, float duration, GraphicFilter filter,
                                TweenOptions o) {
    int n = 0;
    for (Graphic* g : root.getComponentsInChildren<Graphic>(true)) {
        if (filter == GraphicFilter::Images && !dynamic_cast<Image*>(g)) continue;
        if (filter == GraphicFilter::Texts && !dynamic_cast<Text*>(g)) continue;
        Tween t;
        t.kind = TweenKind::Fade;
        t.owner = &root;
        t.object = &g->object();
        t.component = g;
        t.to = vec4(to);
        add(std::move(t), duration, o);
        ++n;
    }
    return n;
}

void Tweens::scale(Object& object, vec3 to, float duration, TweenOptions o) {
    Tween t;
    t.kind = TweenKind::Scale;
    t.owner = &object;
    t.object = &object;
    t.to = vec4(to, 0);
    add(std::move(t), duration, o);
}

int Tweens::tint(Object& object, Color to, float duration, TweenOptions o) {
    int n = 0;
    for (MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>(true)) {
        Tween t;
        t.kind = TweenKind::Tint;
        t.owner = &object;
        t.object = &r->object();
        t.component = r;
        t.to = to.toVec4();
        add(std::move(t), duration, o);
        ++n;
    }
    return n;
}

void Tweens::rotate(Object& object, vec3 axis, float degrees, float duration, TweenOptions o) {
    Tween t;
    t.kind = TweenKind::Rotate;
    t.owner = &object;
    t.object = &object;
    t.axis = axis;
    // The target is an angle relative to the rotation at the start: read() gives 0 for this kind
    // and write() turns from `base`.
    t.to = vec4(degrees);
    add(std::move(t), duration, o);
}

// Scale and Rotate tweens carry no component, so for them an empty reference does not mean the
// target was removed.
bool Tweens::alive(const Tween& t) const {
    if (!t.object) return false;
    if (t.kind == TweenKind::Move || t.kind == TweenKind::Fade || t.kind == TweenKind::Tint)
        return bool(t.component);
    return true;
}

// The casts rely on each starting call pairing its kind with the matching component type; a new
// kind needs its case here, in write() and, if it has a component, in alive().
vec4 Tweens::read(const Tween& t) const {
    switch (t.kind) {
        case TweenKind::Move:
            return vec4(static_cast<RectTransform*>(t.component.get())->anchoredPosition, 0, 0);
        case TweenKind::Fade:
            return vec4(static_cast<Graphic*>(t.component.get())->alpha());
        case TweenKind::Scale:
            return vec4(t.object->transform().localScale(), 0);
        case TweenKind::Tint:
            return static_cast<MeshRenderer*>(t.component.get())->color.toVec4();
        case TweenKind::Rotate:
            return vec4(0);  // the angle turned so far
    }
    return vec4(0);
}

// Blends on the eased progress: a turn of 90 degrees at progress 0.5 with OutQuad eases to 0.75,
// so v.x is 67.5.
void Tweens::write(Tween& t, float progress) {
    const vec4 v = t.from + (t.to - t.from) * ease(t.ease, progress);
    switch (t.kind) {
        case TweenKind::Move:
            static_cast<RectTransform*>(t.component.get())->anchoredPosition = {v.x, v.y};
            break;
        case TweenKind::Fade:
            static_cast<Graphic*>(t.component.get())->setAlpha(v.x);
            break;
        case TweenKind::Scale:
            t.object->transform().setLocalScale({v.x, v.y, v.z});
            break;
        case TweenKind::Tint:
            static_cast<MeshRenderer*>(t.component.get())->color = {v.x, v.y, v.z, v.w};
            break;
        case TweenKind::Rotate:
            // Computed from the stored base every time, so rounding does not build up over frames.
            // The turn is multiplied on the right, which makes the axis local to the object.
            t.object->transform().setLocalRotation(t.base * angleAxis(v.x, t.axis));
            break;
    }
}

void Tweens::emit(const char* event, const Tween& t) {
    if (!world_.events().enabled()) return;
    world_.events().emit(event, {{"object", t.object->path()}, {"kind", tweenKindName(t.kind)}});
}

void Tweens::begin(Tween& t) {
    t.started = true;
    t.from = read(t);
    if (t.kind == TweenKind::Rotate) t.base = t.object->transform().localRotation();
    emit("tween started", t);
}

void Tweens::update(float dt) {
    const uint64_t frame = world_.frameCount();
    for (Tween& t : tweens_) {
        if (!alive(t)) continue;
        // A tween added earlier in this frame waits, so its first step is a whole frame's time.
        if (t.createdFrame == frame) continue;
        float step = dt;
        if (!t.started) {
            // A delay that outlasts the step just shrinks. Otherwise the rest of the step goes to
            // the tween: a delay of 0.01 in a 0.016 step leaves 0.006 to run.
            if (t.delay > step + kTimeSlack) {
                t.delay -= step;
                continue;
            }
            // The slack lets a delay slightly longer than the step through, which would give a
            // negative step without the max.
            step = std::max(0.0f, step - t.delay);
            t.delay = 0;
            begin(t);
        }
        t.elapsed += step;
        if (t.pingPong) {
            // Handled apart because the cycle below divides by the duration. Such a pulse stays on
            // its target and remains listed until it is killed or its target goes.
            if (t.duration <= 0) {
                write(t, 1);
                continue;
            }
            // Kept within one cycle: a pulse that runs for an hour keeps its float precision.
            t.elapsed = std::fmod(t.elapsed, 2 * t.duration);
            const float cycle = t.elapsed;
            // Past the duration the progress runs back down: with a duration of 0.6, a cycle time
            // of 0.9 gives 2 - 1.5 = 0.5.
            write(t, cycle <= t.duration ? cycle / t.duration : 2 - cycle / t.duration);
        } else if (t.elapsed + kTimeSlack >= t.duration) {
            write(t, 1);
            // From here isTweening() no longer counts it, though activeCount() does until the
            // sweep.
            t.duration = -1;  // done: dropped below
            emit("tween finished", t);
        } else {
            write(t, t.elapsed / t.duration);
        }
    }
    // Removal waits until the loop is over, since erasing would invalidate its iterators. The
    // survivors keep their order, and with it which tween writes last on a shared value.
    std::erase_if(tweens_, [this](const Tween& t) { return !alive(t) || t.duration < 0; });
}

bool Tweens::isTweening(const Object& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return alive(t) && t.duration >= 0 && (t.owner == &object || t.object == &object);
    });
}

// Values stay where the last write left them, and no finished event is sent.
void Tweens::kill(const Object& object) {
    std::erase_if(tweens_,
                  [&](const Tween& t) { return t.owner == &object || t.object == &object; });
}

}  // namespace tf
