#include "platform/input/virtual_fingers.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_frame.h"

namespace tf {

namespace {

// An aircraft's finger starts over from the middle once it is this far out (screen heights).
constexpr float kRecentre = 0.4f;
// The first aim point: this far above the grab area (screen heights).
constexpr float kFirstAimAbove = 0.25f;

vec2 screenOf(World& world) {
    if (const HostServices* h = world.host())
        return {float(h->screenWidth()), float(h->screenHeight())};
    return {480, 800};
}

// The screen point of the vehicle's grab area, if the level has one in front of the camera.
std::optional<vec2> grabPoint(World& world) {
    Object* grab = world.findWithTag("Controls");
    Camera* camera = Camera::main(world);
    if (!grab || !camera) return std::nullopt;
    const vec3 p = camera->worldToScreenPoint(grab->transform().position());
    if (p.z <= 0) return std::nullopt;
    return vec2(p.x, p.y);
}

vec2 clampToScreen(vec2 p, vec2 screen) {
    return glm::clamp(p, vec2(0), screen);
}

// A stick past the dead zone, rescaled so that the edge of the zone is 0 and full tilt 1.
vec2 live(vec2 v) {
    const float len = glm::length(v);
    if (len <= VirtualFingers::kDeadZone) return vec2(0);
    const float scaled =
        std::min(1.0f, (len - VirtualFingers::kDeadZone) / (1 - VirtualFingers::kDeadZone));
    return v / len * scaled;
}

}  // namespace

void VirtualFingers::key(GameKey k, bool down) {
    // Counted: Escape and Backspace are both back, and one let go leaves the other held.
    int& n = held_[size_t(k)];
    if (down) {
        ++n;
        ++presses_[size_t(k)];
    } else if (n > 0) {
        --n;
    }
}

void VirtualFingers::stick(PadStick s, vec2 value) {
    sticks_[size_t(s)] = glm::clamp(value, vec2(-1), vec2(1));
}

void VirtualFingers::releaseAll() {
    held_.fill(0);
    sticks_ = {vec2(0), vec2(0)};
}

void VirtualFingers::pointerUsed(World& world) {
    if (UiFocus* focus = world.system<UiFocus>()) focus->hide();
}

bool VirtualFingers::idle() const {
    return !drive_.down() && !aim_.down() && !tap_.down() &&
           std::all_of(held_.begin(), held_.end(), [](int n) { return n == 0; }) &&
           std::all_of(presses_.begin(), presses_.end(), [](int n) { return n == 0; }) &&
           live(sticks_[0]) == vec2(0) && live(sticks_[1]) == vec2(0);
}

vec2 VirtualFingers::heldDirection(GameKey up, GameKey down, GameKey left, GameKey right) const {
    vec2 d(0);
    for (GameKey k : {up, down, left, right})
        if (held(k)) d += directionOf(k);
    const float len = glm::length(d);
    return len > 0 ? d / len : d;
}

void VirtualFingers::lift(Finger& f, TouchTracker& tracker) {
    if (!f.down()) return;
    tracker.up(f.id, f.position);
    f.id = -1;
}

void VirtualFingers::frame(World& world, float dt, TouchTracker& tracker, bool& back, bool& pause) {
    // A run without keys or pads pays nothing here and changes nothing.
    if (idle()) return;
    // The tap of the last frame's press lifts now.
    lift(tap_, tracker);
    if (presses(GameKey::Back)) back = true;
    if (presses(GameKey::Pause)) pause = true;

    const vec2 screen = screenOf(world);
    UiFocus* focus = world.system<UiFocus>();
    if (focus && focus->hasTargets()) {
        // Buttons on screen: the keys work the focus, and no finger steers under a panel.
        lift(drive_, tracker);
        lift(aim_, tracker);
        navigate(world, tracker);
    } else {
        steer(world, dt, tracker, screen);
        if (presses(GameKey::Press)) {
            tap_.id = tracker.freeFingerId();
            tap_.position = screen * 0.5f;
            tracker.down(tap_.id, tap_.position);
        }
    }
    presses_.fill(0);
}

void VirtualFingers::navigate(World& world, TouchTracker& tracker) {
    UiFocus& focus = *world.system<UiFocus>();
    for (GameKey k : {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right, GameKey::FocusUp,
                      GameKey::FocusDown, GameKey::FocusLeft, GameKey::FocusRight})
        for (int i = 0; i < presses(k); ++i) focus.move(directionOf(k));
    for (int i = 0; i < presses(GameKey::Next); ++i) focus.step(1);
    for (int i = 0; i < presses(GameKey::Previous); ++i) focus.step(-1);
    if (!presses(GameKey::Press)) return;
    // The first press only shows where the focus is; the next one clicks.
    const bool wasShown = focus.shown();
    Button* b = focus.focused();
    if (!wasShown || !b) return;
    tap_.id = tracker.freeFingerId();
    tap_.position = frameOf(b->object()).screenRect().center();
    tracker.down(tap_.id, tap_.position);
}

void VirtualFingers::steer(World& world, float dt, TouchTracker& tracker, vec2 screen) {
    const float speed = kSpeed * screen.y;
    const std::optional<vec2> grab = grabPoint(world);

    // The drive finger: keys and the left stick add up, at most full speed.
    vec2 drive = heldDirection(GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right) +
                 live(sticks_[size_t(PadStick::Left)]);
    if (glm::length(drive) > 1) drive = glm::normalize(drive);
    if (drive == vec2(0)) {
        lift(drive_, tracker);
    } else if (!drive_.down()) {
        // Down this frame and still: a tank's grab test sees the point the finger went down.
        drive_.position = clampToScreen(grab.value_or(screen * 0.5f), screen);
        drive_.id = tracker.freeFingerId();
        tracker.down(drive_.id, drive_.position);
    } else {
        drive_.position = clampToScreen(drive_.position + drive * speed * dt, screen);
        const bool farOut = glm::length(drive_.position - screen * 0.5f) > kRecentre * screen.y ||
                            drive_.position.x <= 0 || drive_.position.x >= screen.x;
        if (!grab && farOut)
            lift(drive_, tracker);  // down again in the middle next frame
        else
            tracker.move(drive_.id, drive_.position);
    }

    // The aiming finger: the right stick places it, else the aim keys move it.
    const vec2 anchor = grab.value_or(screen * 0.5f);
    const vec2 rightStick = live(sticks_[size_t(PadStick::Right)]);
    const vec2 aimKeys =
        heldDirection(GameKey::AimUp, GameKey::AimDown, GameKey::AimLeft, GameKey::AimRight);
    if (rightStick != vec2(0)) {
        const vec2 target = clampToScreen(anchor + rightStick * kAimReach * screen.y, screen);
        if (!aim_.down()) {
            aim_.id = tracker.freeFingerId();
            aim_.position = target;
            tracker.down(aim_.id, target);
        } else {
            aim_.position = target;
            tracker.move(aim_.id, target);
        }
    } else if (aimKeys != vec2(0)) {
        if (!aim_.down()) {
            if (!aimRestKnown_) aimRest_ = anchor + vec2(0, kFirstAimAbove * screen.y);
            aim_.position = clampToScreen(aimRest_, screen);
            aim_.id = tracker.freeFingerId();
            tracker.down(aim_.id, aim_.position);
        } else {
            aim_.position = clampToScreen(aim_.position + aimKeys * speed * dt, screen);
            tracker.move(aim_.id, aim_.position);
        }
    } else if (aim_.down()) {
        aimRest_ = aim_.position;
        aimRestKnown_ = true;
        lift(aim_, tracker);
    }
}

}  // namespace tf
