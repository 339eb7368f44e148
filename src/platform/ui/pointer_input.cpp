/*
 * Turns each frame's touches into enter, leave, down, up and click events, keeping one Finger
 * record per finger id between frames. update() matches touches to records and passes them to
 * began(), hover() or lifted(), which ask elementAt() what lies under the finger and
 * pointerTarget() who handles the event. Delivery runs handlers that may remove objects or
 * components, so whatever must survive a delivery is held as a Ref and read again afterwards. A
 * record is erased only after lifted() has sent its last events.
 */
#include "platform/ui/pointer_input.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace tf {

const char* pointerEventName(PointerEventKind k) {
    switch (k) {
        case PointerEventKind::Down:
            return "down";
        case PointerEventKind::Up:
            return "up";
        case PointerEventKind::Enter:
            return "enter";
        case PointerEventKind::Leave:
            return "leave";
        case PointerEventKind::Click:
            return "click";
    }
    return "?";
}

namespace {

// The handler interfaces are not related to Component, so only a dynamic_cast across the whole
// object can tell whether a component also implements one.
bool handles(Component& c, PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return dynamic_cast<PointerDownHandler*>(&c) != nullptr;
        case PointerEventKind::Up:
            return dynamic_cast<PointerUpHandler*>(&c) != nullptr;
        case PointerEventKind::Enter:
            return dynamic_cast<PointerEnterHandler*>(&c) != nullptr;
        case PointerEventKind::Leave:
            return dynamic_cast<PointerLeaveHandler*>(&c) != nullptr;
        case PointerEventKind::Click:
            return dynamic_cast<PointerClickHandler*>(&c) != nullptr;
    }
    return false;
}

// A button counts by itself, even on an object with no graphic or one whose raycastTarget is off.
bool takesTouches(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* g = componentCast<Graphic>(c.get()); g && g->raycastTarget) return true;
        if (componentCast<Button>(c.get())) return true;
    }
    return false;
}

// Whether `chain` is exactly `hit` and its ancestors, innermost first.
bool isChainOf(const std::vector<Ref<Object>>& chain, const Object* hit) {
    // The size test comes first so a longer ancestry never reads past the chain; the final test
    // catches a chain with objects left over. A null hit matches only an empty chain, and a
    // removed object in the chain is a mismatch.
    size_t i = 0;
    for (const Object* o = hit; o; o = o->parent(), ++i)
        if (i == chain.size() || chain[i].get() != o) return false;
    return i == chain.size();
}

bool contains(const std::vector<Ref<Object>>& chain, const Object* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const Ref<Object>& r) { return r == o; });
}

}  // namespace

// Only live, enabled components count, so a disabled button lets the search go on to its
// ancestors.
Object* pointerTarget(Object* from, PointerEventKind kind) {
    for (Object* o = from; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (c->alive() && c->enabled() && handles(*c, kind)) return o;
    }
    return nullptr;
}

void deliverPointerEvent(Object& target, const PointerEvent& e) {
    // Snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target.components()) comps.emplace_back(c.get());
    for (const Ref<Component>& r : comps) {
        Component* c = r.get();
        // Checked just before each call, because an earlier handler in this loop may have removed
        // or disabled this component or its object.
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (e.kind) {
            case PointerEventKind::Down:
                if (auto* h = dynamic_cast<PointerDownHandler*>(c)) h->onPointerDown(e);
                break;
            case PointerEventKind::Up:
                if (auto* h = dynamic_cast<PointerUpHandler*>(c)) h->onPointerUp(e);
                break;
            case PointerEventKind::Enter:
                if (auto* h = dynamic_cast<PointerEnterHandler*>(c)) h->onPointerEnter(e);
                break;
            case PointerEventKind::Leave:
                if (auto* h = dynamic_cast<PointerLeaveHandler*>(c)) h->onPointerLeave(e);
                break;
            case PointerEventKind::Click:
                if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->onPointerClick(e);
                break;
        }
    }
}

Object* PointerInput::elementAt(vec2 screen) const {
    Object* top = nullptr;
    bool topInteractable = false;
    const Canvas* scaled = nullptr;
    float scale = 1;
    walkUi(world_, [&](Object& o, const UiFrame& f, const GroupState& g) {
        // An element that does not block input is passed over, so the touch can land on what is
        // drawn beneath it.
        if (!g.blocksInput) return;
        // Every element of a canvas shares its factor, and working it out takes logarithms.
        if (f.canvas != scaled) {
            scaled = f.canvas;
            scale = scaled ? scaled->scaleFactor() : 1.0f;
        }
        // The rectangle before the components: most elements are nowhere near the finger.
        if (!f.screenRect(scale).contains(screen) || !takesTouches(o)) return;
        // Later in draw order is on top.
        top = &o;
        // Overwritten together with `top`, so it describes the final topmost element. If that one
        // is not interactable the result is null, not the element beneath it.
        topInteractable = g.interactable;
    });
    return topInteractable ? top : nullptr;
}

// Compares the old and new ancestor chains and notifies just the difference. Moving from a label
// on button A to button B in the same panel, the label and A get a leave, B gets an enter, and the
// panel, being in both chains, gets neither.
void PointerInput::hover(Finger& f, const PointerEvent& e, Object* hit) {
    // A held finger over the same objects as last frame: nothing leaves, nothing enters, and
    // the chain it keeps is already this one.
    if (isChainOf(f.hover, hit)) return;
    std::vector<Ref<Object>> chain;
    for (Object* o = hit; o; o = o->parent()) chain.emplace_back(o);
    PointerEvent ev = e;
    ev.element = hit;
    ev.kind = PointerEventKind::Leave;
    // Leaves run from the innermost object outwards, and the enters below from the outermost
    // inwards.
    for (const Ref<Object>& r : f.hover)
        if (Object* o = r.get(); o && !contains(chain, o)) deliverPointerEvent(*o, ev);
    ev.kind = PointerEventKind::Enter;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Object* o = it->get(); o && !contains(f.hover, o)) deliverPointerEvent(*o, ev);
    // Stored last, since the enter loop still compares against the old chain.
    f.hover = std::move(chain);
}

void PointerInput::began(Finger& f, const PointerEvent& e, bool press) {
    // Held by reference: enter handlers may remove what the finger is on.
    Ref<Object> hit(elementAt(e.position));
    f.pressPosition = e.position;
    hover(f, e, hit.get());
    if (!press || !hit) return;
    // Both targets are fixed before the down is delivered, as its handlers may rearrange or remove
    // what the finger is on. They stay empty for a finger that only hovers, which therefore never
    // clicks.
    f.upTarget = pointerTarget(hit.get(), PointerEventKind::Up);
    f.clickTarget = pointerTarget(hit.get(), PointerEventKind::Click);
    if (Object* down = pointerTarget(hit.get(), PointerEventKind::Down)) {
        PointerEvent ev = e;
        ev.kind = PointerEventKind::Down;
        ev.element = hit.get();
        deliverPointerEvent(*down, ev);
    }
}

// Takes the event by value because it rewrites the kind and element for each step. A cancelled
// touch skips the hit test and so has no element.
void PointerInput::lifted(Finger& f, PointerEvent e, bool cancelled) {
    Ref<Object> hit(cancelled ? nullptr : elementAt(e.position));
    e.element = hit.get();
    if (Object* up = f.upTarget.get()) {
        e.kind = PointerEventKind::Up;
        deliverPointerEvent(*up, e);
    }
    // Read after the up: its handlers may have removed either object.
    Object* clicked = f.clickTarget.get();
    // Compares click handlers, not elements: pressing a button's label and lifting on its icon
    // both resolve to the button and count as a click.
    if (!cancelled && clicked && hit &&
        pointerTarget(hit.get(), PointerEventKind::Click) == clicked) {
        // Emitted before the click is delivered, while the object's path can still be read; the
        // handlers may remove it.
        if (world_.events().enabled())
            world_.events().emit("click", {{"element", clicked->path()}});
        e.kind = PointerEventKind::Click;
        e.element = hit.get();
        deliverPointerEvent(*clicked, e);
    }
    e.element = hit.get();
    // With no new hit, every object still in the chain gets its leave.
    hover(f, e, nullptr);
}

void PointerInput::update(float) {
    const std::vector<Touch>& touches = world_.input().touches();
    // With no touches but some fingers left, the pass must still run so that the last loop can end
    // them.
    if (touches.empty() && fingers_.empty()) return;
    for (auto& [id, f] : fingers_) f.seen = false;

    for (const Touch& t : touches) {
        PointerEvent e;
        e.fingerId = t.fingerId;
        e.position = t.position;
        auto it = fingers_.find(t.fingerId);
        if (it != fingers_.end() && t.phase == TouchPhase::Began) {
            // The same id down again without a lift we saw: the old press ends unclicked.
            e.pressPosition = it->second.pressPosition;
            lifted(it->second, e, true);
            // Dropping the record also drops its old targets and hover chain, and the branch below
            // then starts a new press under the same id.
            fingers_.erase(it);
            it = fingers_.end();
        }
        if (it == fingers_.end()) {
            // A finger first seen after its start (a scene that loaded under it) only hovers:
            // it pressed nothing of this interface.
            Finger& f = fingers_[t.fingerId];
            f.seen = true;
            e.pressPosition = t.position;
            began(f, e, t.phase == TouchPhase::Began);
            // `it` was end() here, and the end check below needs the new entry: a touch first seen
            // already ended enters and leaves in this one pass.
            it = fingers_.find(t.fingerId);
        } else {
            it->second.seen = true;
            e.pressPosition = it->second.pressPosition;
            // A still finger is tested too, because elements can move, appear or vanish under it.
            if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)
                hover(it->second, e, elementAt(t.position));
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            e.pressPosition = it->second.pressPosition;
            lifted(it->second, e, t.phase == TouchPhase::Canceled);
            fingers_.erase(it);
        }
    }

    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Gone without an end phase (a scene load, a host that lost the window).
        PointerEvent e;
        e.fingerId = it->first;
        e.pressPosition = it->second.pressPosition;
        // Passed as cancelled, so the position left unset in `e` is not used for a hit test and no
        // click results.
        lifted(it->second, e, true);
        it = fingers_.erase(it);
    }
}

}  // namespace tf
