#include "platform/render/visibility.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_library.h"

namespace tf {

namespace {

// A renderer takes part in culling while it is switched on, its object is active and its
// model exists: a renderer whose model failed to load draws nothing and so is never seen.
bool drawable(const MeshRenderer& r) {
    return r.isActiveAndEnabled() && r.mesh() != nullptr;
}

// Visibility hooks go to every live component of the object, switched on or not.
void notify(Object& object, bool visible) {
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (auto& c : object.components())
        if (c->alive()) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c) continue;
        if (visible)
            c->onVisible();
        else
            c->onHidden();
    }
}

}  // namespace

void Visibility::add(MeshRenderer& renderer) {
    // A renderer stays listed until it is removed: its own mark says whether it is, where a
    // search of the list would cost every copied projectile a walk over every renderer.
    if (renderer.listedBy_ == this) return;
    renderer.listedBy_ = this;
    renderers_.emplace_back(&renderer);
}

void Visibility::add(Camera& camera) {
    for (auto& c : cameras_)
        if (c.get() == &camera) return;
    cameras_.emplace_back(&camera);
}

std::vector<Camera*> Visibility::cameras() const {
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (Camera* cam = c.get()) out.push_back(cam);
    return out;
}

std::vector<Camera*> Visibility::screenCameras() const {
    std::vector<Camera*> out;
    collectScreenCameras(out);
    return out;
}

void Visibility::collectScreenCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (auto& c : cameras_)
        if (Camera* cam = c.get(); cam && cam->drawsToScreen()) out.push_back(cam);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

const std::vector<MeshRenderer*>& Visibility::seenBy(const Camera& camera) const {
    static const std::vector<MeshRenderer*> none;
    for (const Seen& s : seen_)
        if (s.camera == &camera) return s.renderers;
    return none;
}

void Visibility::cullFor(const Camera& camera, std::vector<MeshRenderer*>& out) const {
    out.clear();
    const Frustum frustum(camera.viewProjection());
    const LayerMask mask = camera.cullingMask;
    for (auto& ref : renderers_) {
        MeshRenderer* r = ref.get();
        if (!r || !drawable(*r) || !mask.contains(r->object().layer())) continue;
        if (frustum.intersects(r->bounds())) out.push_back(r);
    }
}

void Visibility::cull() {
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*>& cams = camerasScratch_;
    collectScreenCameras(cams);

    // The renderers' state lies in several places (the renderer, its object, its transform)
    // that the rest of the frame has mostly pushed out of the cache: short passes, each reading
    // one of them for every renderer, let those reads overlap. Nothing but reading happens
    // before the model lookup, and the lookups keep the renderers' order, so the split changes
    // no answer and no message.

    // The removed renderers drop out, the order of the rest is kept; the reference being live
    // is the renderer being alive.
    live_.clear();
    drawn_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i].get();
        if (!r) continue;
        if (kept != i) renderers_[kept] = std::move(renderers_[i]);
        ++kept;
        live_.push_back({r, false});
        if (r->enabled()) drawn_.push_back({nullptr, r, 0, live_.size() - 1});
    }
    renderers_.resize(kept);
    if (cams.empty()) drawn_.clear();

    // Switched on and on an active object (isActiveAndEnabled), with its layer.
    size_t active = 0;
    for (const Drawn& d : drawn_) {
        const Object& o = d.renderer->object();
        if (!o.activeInHierarchy()) continue;
        drawn_[active] = d;
        drawn_[active++].layer = o.layer();
    }
    drawn_.resize(active);

    // With a model that loaded. Only the library's own add and reload change its generation; a
    // lookup makes none of those.
    const uint64_t generation = models().generation();
    size_t drawable = 0;
    for (const Drawn& d : drawn_) {
        const MeshRenderer& r = *d.renderer;
        const MeshData* mesh = r.meshKept(generation) ? r.mesh_ : r.mesh();
        if (!mesh) continue;
        drawn_[drawable++] = d;
    }
    drawn_.resize(drawable);

    // The world boxes. Bounds once per renderer, then every camera tests them: the parent chain
    // walk is the expensive part, the plane tests are cheap.
    for (Drawn& d : drawn_) {
        const MeshRenderer& r = *d.renderer;
        d.box = &r.boundsAt(r.mesh_, r.object().transform().worldVersion());
    }

    seen_.resize(cams.size());
    for (size_t k = 0; k < cams.size(); ++k) {
        Camera* cam = cams[k];
        const Frustum frustum(cam->viewProjection());
        const LayerMask mask = cam->cullingMask;
        Seen& s = seen_[k];
        s.camera = cam;
        s.renderers.clear();
        for (const Drawn& d : drawn_) {
            if (d.layer < 0 || !mask.contains(d.layer)) continue;
            if (!frustum.intersects(*d.box)) continue;
            live_[d.live].seen = true;
            s.renderers.push_back(d.renderer);
        }
    }

    // Every flag first, then the hooks: a hook reading another renderer's isVisible sees this
    // frame's answer whatever the order.
    std::vector<std::pair<Ref<MeshRenderer>, bool>> changes;
    for (const Live& l : live_) {
        if (l.renderer->isVisible_ == l.seen) continue;
        l.renderer->isVisible_ = l.seen;
        changes.emplace_back(l.renderer, l.seen);
    }
    for (auto& [ref, visible] : changes)
        if (MeshRenderer* r = ref.get()) notify(r->object(), visible);
}

// ---------------------------------------------------------------- drawing

Camera* Visibility::currentCamera() const {
    return current_.get();
}

void Visibility::setCurrentCamera(Camera* camera) {
    current_ = Ref<Camera>(camera);
}

void Visibility::beforeRender(MeshRenderer& renderer, Camera& camera) {
    if (!world_.mayHaveBeforeRenderHooks()) return;
    // The components switched on now, each called while it still is: a hook may switch off,
    // remove or add components of the object. Most objects carry a few, kept off the heap.
    constexpr size_t kFew = 8;
    std::array<Ref<Component>, kFew> few;
    std::vector<Ref<Component>> more;
    size_t n = 0;
    for (auto& c : renderer.object().components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (n < kFew)
            few[n] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
        ++n;
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = (i < kFew ? few[i] : more[i - kFew]).get();
        if (c && c->isActiveAndEnabled()) c->onBeforeRender(camera);
    }
}

void Visibility::renderOnRequest(Camera& camera) {
    // Hooks render from inside renders (the water renders its mirror camera from the water's
    // own before-render hook); they guard themselves, this only stops a runaway.
    if (renderDepth_ >= kMaxRenderDepth) return;
    ++renderDepth_;
    const Ref<Camera> previous = current_;
    current_ = Ref<Camera>(&camera);
    if (renderer_) {
        renderer_->renderCamera(camera);
    } else {
        std::vector<MeshRenderer*> list;
        cullFor(camera, list);
        std::vector<Ref<MeshRenderer>> refs(list.begin(), list.end());
        for (auto& r : refs)
            if (MeshRenderer* m = r.get(); m && current_.get() == &camera) beforeRender(*m, camera);
    }
    if (camera.targetTexture) camera.targetTexture->markRendered();
    current_ = previous;
    --renderDepth_;
}

void Visibility::runBeforeRenderHooks() {
    // Every hook would be the empty one of the base.
    if (!world_.mayHaveBeforeRenderHooks()) return;
    // What every camera saw, as the cull left it, before any hook runs.
    const std::vector<Seen> frame = seen_;
    for (const Seen& s : frame) {
        Ref<Camera> cam(s.camera);
        std::vector<Ref<MeshRenderer>> refs(s.renderers.begin(), s.renderers.end());
        for (auto& r : refs) {
            Camera* c = cam.get();
            MeshRenderer* m = r.get();
            if (!c) break;
            if (!m) continue;
            current_ = Ref<Camera>(c);
            beforeRender(*m, *c);
        }
    }
    current_.reset();
}

}  // namespace tf
