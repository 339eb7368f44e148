#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

namespace {

// Every world's enabled canvases; removal and the end of a world clear the references.
std::vector<Ref<Canvas>>& enabledCanvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Scene roots first, then survivors, each in root order: the order lookups use.
size_t sceneOrder(const Canvas& c) {
    Object* root = c.object().root();
    size_t base = 0;
    for (Residence r : {Residence::Scene, Residence::Survivor}) {
        const auto& roots = c.world().roots(r);
        auto it = std::find(roots.begin(), roots.end(), root);
        if (it != roots.end()) return base + size_t(it - roots.begin());
        base += roots.size();
    }
    return base;
}

}  // namespace

void Canvas::onEnable() {
    enabledCanvases().emplace_back(this);
}

void Canvas::onDisable() {
    std::erase_if(enabledCanvases(), [this](const Ref<Canvas>& r) { return !r || r == this; });
}

std::vector<Canvas*> activeCanvases(World& world) {
    auto& list = enabledCanvases();
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    struct Entry {
        Canvas* canvas;
        size_t order;
        int id;
    };
    std::vector<Entry> found;
    for (const Ref<Canvas>& r : list) {
        Canvas* c = r.get();
        if (&c->world() != &world || !c->isActiveAndEnabled()) continue;
        found.push_back({c, 0, c->object().instanceId()});
    }
    // Finding a canvas among the scene's roots is a search of them all, and a level shows one
    // canvas: one alone needs no order.
    if (found.size() > 1)
        for (Entry& e : found) e.order = sceneOrder(*e.canvas);
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder)
            return a.canvas->sortOrder < b.canvas->sortOrder;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Entry& e : found) out.push_back(e.canvas);
    return out;
}

void Canvas::describe(Fields& f) {
    f.pub("referenceResolution", referenceResolution);
    f.pub("matchWidthOrHeight", matchWidthOrHeight);
    f.pub("fitReference", fitReference);
    f.pub("sortOrder", sortOrder);
}

vec2 Canvas::screenSize() const {
    if (const HostServices* h = world().host())
        if (h->screenWidth() > 0 && h->screenHeight() > 0)
            return {float(h->screenWidth()), float(h->screenHeight())};
    return kReferenceResolution;
}

float Canvas::scaleFactor() const {
    const vec2 screen = screenSize();
    const vec2 ref = referenceResolution;
    if (ref.x <= 0 || ref.y <= 0) return 1;
    const float m = clamp01(matchWidthOrHeight);
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Fitting the reference: a layout made for 480×800 then fits a square window, a wide one
    // or a tall 9:21 phone alike, its panels shrinking where the blend would push them over
    // the edges.
    if (fitReference) return std::exp2(std::min(logW, logH));
    return std::exp2(logW + (logH - logW) * m);
}

vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

}  // namespace tf
