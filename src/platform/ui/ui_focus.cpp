#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_walk.h"

namespace tf {

namespace {

// The focus frame: a warm gold that reads on the navy panels and on the sky alike.
constexpr Color kFrameColor{1.0f, 0.82f, 0.25f, 1.0f};
constexpr float kFrameWidth = 4;  // canvas units
constexpr float kFrameGap = 3;    // canvas units between the button and the frame

bool onScreen(const Rect& r, vec2 screen) {
    const vec2 c = r.center();
    return c.x >= 0 && c.y >= 0 && c.x <= screen.x && c.y <= screen.y;
}

}  // namespace

std::vector<Button*> UiFocus::targets() const {
    struct Found {
        Button* button;
        Rect rect;
    };
    std::vector<Found> found;
    const PointerInput* pointer = world_.system<PointerInput>();
    const HostServices* host = world_.host();
    const vec2 screen =
        host ? vec2(float(host->screenWidth()), float(host->screenHeight())) : vec2(480, 800);
    walkUi(world_, [&](Object& o, const UiFrame& f, const GroupState&) {
        Button* b = o.getComponent<Button>();
        if (!b || !b->focusable || b->onClick.empty() || !b->usable()) return;
        const Rect r = f.screenRect();
        if (!onScreen(r, screen)) return;
        // Only a button a finger at its centre would reach: a panel over it takes the touch.
        if (pointer) {
            Object* hit = pointer->elementAt(r.center());
            if (!hit || pointerTarget(hit, PointerEventKind::Click) != &o) return;
        }
        found.push_back({b, r});
    });
    // Reading order: rows from the top (y grows upwards), then left to right; buttons whose
    // centres are within a few pixels of one height count as one row.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const float ay = a.rect.center().y, by = b.rect.center().y;
        if (std::fabs(ay - by) > 4) return ay > by;
        return a.rect.center().x < b.rect.center().x;
    });
    std::vector<Button*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.button);
    return out;
}

bool UiFocus::show(const std::vector<Button*>& targets) {
    const bool wasShown = shown_;
    const bool stillThere =
        focused_ && std::find(targets.begin(), targets.end(), focused_.get()) != targets.end();
    if (!stillThere) focused_ = targets.empty() ? Ref<Button>() : Ref<Button>(targets.front());
    shown_ = !targets.empty();
    return !wasShown || !stillThere;
}

void UiFocus::step(int by) {
    const std::vector<Button*> all = targets();
    if (show(all) || all.empty()) return;
    const auto it = std::find(all.begin(), all.end(), focused_.get());
    const int n = int(all.size());
    const int at = int(it - all.begin());
    focused_ = Ref<Button>(all[size_t(((at + by) % n + n) % n)]);
}

void UiFocus::move(vec2 direction) {
    const std::vector<Button*> all = targets();
    if (show(all) || all.empty()) return;
    const vec2 from = frameOf(focused_->object()).screenRect().center();
    Button* best = nullptr;
    float bestCost = 0;
    for (Button* b : all) {
        if (b == focused_.get()) continue;
        const vec2 d = frameOf(b->object()).screenRect().center() - from;
        const float along = glm::dot(d, direction);
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within 45 degrees of the direction; sideways distance counts double, so the button
        // straight ahead wins over a nearer one off to the side.
        if (along <= 0 || across > along) continue;
        const float cost = along + 2 * across;
        if (!best || cost < bestCost) {
            best = b;
            bestCost = cost;
        }
    }
    if (best) focused_ = Ref<Button>(best);
}

Button* UiFocus::focused() {
    const std::vector<Button*> all = targets();
    show(all);
    return focused_.get();
}

std::optional<Rect> UiFocus::frameRect() const {
    if (!shown_ || !focused_ || !focused_->usable()) return std::nullopt;
    return frameOf(focused_->object()).screenRect();
}

void UiFocus::appendFrame(std::vector<UiDrawable>& out) const {
    const std::optional<Rect> r = frameRect();
    if (!r) return;
    const Canvas* canvas = canvasOf(focused_->object());
    const float k = canvas ? canvas->scaleFactor() : 1;
    const float w = kFrameWidth * k, gap = kFrameGap * k;
    const float x0 = r->x - gap - w, y0 = r->y - gap - w;
    const float x1 = r->x + r->width + gap, y1 = r->y + r->height + gap;
    const Rect sides[] = {
        {x0, y0, x1 + w - x0, w},  // bottom
        {x0, y1, x1 + w - x0, w},  // top
        {x0, y0, w, y1 - y0},      // left
        {x1, y0, w, y1 - y0},      // right
    };
    for (const Rect& s : sides) {
        UiDrawable d;
        d.kind = UiDrawable::Kind::Image;
        d.object = &focused_->object();
        d.canvas = canvas;
        d.screenRect = s;
        d.screenPivot = s.center();
        d.color = kFrameColor;
        d.alpha = 1;
        out.push_back(std::move(d));
    }
}

}  // namespace tf
