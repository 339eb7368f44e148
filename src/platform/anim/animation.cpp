/*
 * Turns a clip name into values written on an object and its children. play() resolves the name,
 * writes the pose at time 0 and registers with the world's ClipPlayer, whose update calls
 * advance() while the component is playing and active. advance() adds the frame's time and samples
 * the clip until its length is reached, where finish() writes the end pose. Clearing playing_ is
 * what makes the player drop the component.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/anim_properties.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_library.h"
#include "platform/anim/clip_player.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

void Animation::describe(Fields& f) {
    f.pub("clips", clips);
    f.priv("currentClip", current_);
    f.priv("time", time_);
    f.priv("playing", playing_);
}

// A non-empty `clips` is an allow list, checked before the library is asked. With `report` false
// both failures are silent, which suits the call advance() makes each frame.
const Clip* Animation::resolve(std::string_view name, bool report) const {
    if (!clips.empty() && std::find(clips.begin(), clips.end(), name) == clips.end()) {
        if (report)
            world().log().warn(object().path() + ": Animation has no clip \"" + std::string(name) +
                               "\"");
        return nullptr;
    }
    std::string error;
    const Clip* c = clipLibrary().find(std::string(name), error);
    if (!c && report) world().log().warn(object().path() + ": " + error);
    return c;
}

void Animation::sample(const Clip& clip, float t) {
    Object& self = object();
    for (const ClipCurve& c : clip.curves) {
        Object* target = c.path.empty() ? &self : self.findChild(c.path);
        // A missing child is not worth a line every frame; the rest of the clip still plays.
        if (!target) continue;
        const vec3 v = c.evaluate(t);
        switch (c.property) {
            case ClipProperty::Alpha:
                writeAlpha(*target, v.x);
                break;
            case ClipProperty::Scale:
                target->transform().setLocalScale(v);
                break;
            case ClipProperty::AnchoredPosition:
                writeAnchored(*target, {v.x, v.y});
                break;
            case ClipProperty::Rotation:
                target->transform().setLocalEulerAngles(v);
                break;
        }
    }
}

void Animation::finish(const Clip& clip) {
    // Set back to the length because the last step may overshoot: a 0.3 s clip advanced to 0.31
    // ends with a time of 0.3.
    time_ = clip.length;
    sample(clip, clip.length);
    playing_ = false;
    if (world().events().enabled())
        world().events().emit("clip finished", {{"object", object().path()}, {"clip", current_}});
}

bool Animation::play(std::string_view name) {
    const Clip* clip = resolve(name, true);
    if (!clip) return false;
    current_ = std::string(name);
    time_ = 0;
    playing_ = true;
    // The player may update later in this same frame; advance() compares this number and skips, so
    // time 0 lasts until the next frame.
    startFrame_ = int64_t(world().frameCount());
    if (world().events().enabled())
        world().events().emit("clip started", {{"object", object().path()}, {"clip", current_}});
    // A clip without length ends here: it emits both events, writes its pose once and is not
    // handed to the player.
    if (clip->length <= 0) {
        finish(*clip);
        return true;
    }
    sample(*clip, 0);
    if (ClipPlayer* p = world().system<ClipPlayer>())
        p->add(*this);
    else
        world().log().warn(object().path() + ": clip \"" + current_ +
                           "\" cannot advance: the world has no clip player");
    return true;
}

void Animation::stop() {
    playing_ = false;
}

float Animation::length(std::string_view name) const {
    const Clip* c = resolve(name, true);
    return c ? c->length : 0.0f;
}

void Animation::advance(float dt) {
    if (!playing_ || startFrame_ == int64_t(world().frameCount())) return;
    // Looked up by name each time: the library may have been reloaded under us.
    const Clip* clip = resolve(current_, false);
    // A clip that has gone stops without finish(), so no end pose is written and no finished event
    // is sent.
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += dt;
    // The slack absorbs float error in the summed time: 0.2999995 against a length of 0.3 counts
    // as the end.
    if (time_ + 1e-6f >= clip->length)
        finish(*clip);
    else
        sample(*clip, time_);
}

}  // namespace tf
