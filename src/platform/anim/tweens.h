// The tween service: short animations of one value towards a target, started from code.
//
//     Tweens& tw = *world().system<Tweens>();
//     tw.tint(vehicle, kRed, 0.2f);
//     tw.tint(vehicle, kWhite, 0.2f, TweenOptions::after(0.2f));  // starts from red, wherever it
//     is then tw.scale(icon, vec3(1.1f), 0.6f, TweenOptions::backAndForth());
//
// Rules:
// - Game time: a tween stands still at time scale 0. A tween moves from the frame after the
//   one it was started in (like clips and sequences).
// - A tween reads its start value when it starts: at once without a delay, else when its
//   delay has run out. So a tween queued behind another starts where the first one left off.
// - pingPong goes to the target and back, again and again, until its object is removed or
//   the tween is killed. Others end on the target value exactly.
// - The easing is kDefaultEase (ease-out quad) unless the options say otherwise; on a
//   pingPong the way back mirrors the way out.
// - A tween whose object or component is removed ends silently. Tweens on the same value do
//   not cancel each other: the later-started one writes last in a frame.
// - Events (when the event log is on): "tween started" and "tween finished", with the object
//   path and the kind ("move", "fade", "scale", "tint", "rotate").
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/math/math.h"

namespace tf {

class World;
class Object;
class Component;
class RectTransform;
class Graphic;

struct TweenOptions {
    float delay = 0;
    bool pingPong = false;
    Ease ease = kDefaultEase;

    static TweenOptions after(float seconds) {
        TweenOptions o;
        o.delay = seconds;
        return o;
    }
    static TweenOptions backAndForth() {
        TweenOptions o;
        o.pingPong = true;
        return o;
    }
};

enum class TweenKind { Move, Fade, Scale, Tint, Rotate };
const char* tweenKindName(TweenKind k);

// Which graphics a fade over a subtree takes.
enum class GraphicFilter { All, Images, Texts };

class Tweens : public System {
  public:
    explicit Tweens(World& world) : world_(world) {}

    // A widget to a layout (anchored) position.
    void moveAnchored(RectTransform& widget, vec2 to, float duration, TweenOptions o = {});
    // One graphic's alpha (its colour kept).
    void fadeAlpha(Graphic& graphic, float to, float duration, TweenOptions o = {});
    // Every graphic of a kind in an object and its descendants (inactive ones too); returns
    // how many were started.
    int fadeAlphaInChildren(Object& root, float to, float duration,
                            GraphicFilter filter = GraphicFilter::All, TweenOptions o = {});
    // The local scale of an object or widget.
    void scale(Object& object, vec3 to, float duration, TweenOptions o = {});
    // The colour override of every mesh renderer in an object and its descendants: one
    // renderer flashes, the shared material stays as it is.
    int tint(Object& object, Color to, float duration, TweenOptions o = {});
    // Turns an object by `degrees` about an axis of its own (local) frame.
    void rotate(Object& object, vec3 axis, float degrees, float duration, TweenOptions o = {});

    // True while a tween started on this object (or, for the calls over a subtree, on its
    // root) has not ended, delayed ones included.
    bool isTweening(const Object& object) const;
    // Ends the tweens of an object where they are, without finishing them.
    void kill(const Object& object);
    size_t activeCount() const { return tweens_.size(); }

    void update(float dt) override;

  private:
    struct Tween {
        TweenKind kind = TweenKind::Move;
        Ref<Object> owner;         // the object the caller named
        Ref<Object> object;        // the object whose value moves
        Ref<Component> component;  // the component whose value moves, if any
        vec4 from{0}, to{0};
        vec3 axis{0, 0, 1};
        quat base{1, 0, 0, 0};
        float duration = 0, delay = 0, elapsed = 0;
        bool pingPong = false;
        Ease ease = kDefaultEase;
        bool started = false;
        uint64_t createdFrame = 0;
    };
    void add(Tween t, float duration, const TweenOptions& o);
    void begin(Tween& t);
    vec4 read(const Tween& t) const;
    void write(Tween& t, float progress);
    bool alive(const Tween& t) const;
    void emit(const char* event, const Tween& t);

    World& world_;
    std::vector<Tween> tweens_;
};

}  // namespace tf
