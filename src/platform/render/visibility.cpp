#include "platform/render/visibility.h"

#include <algorithm>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_renderer.h"
#include "platform/render/mesh_renderer.h"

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
    for (auto& r : renderers_)
        if (r.get() == &renderer) return;
    renderers_.emplace_back(&renderer);
}

void Visibility::add(Camera& camera) {
    for (auto& c : cameras_)
        if (c.get() == &camera) return;
    cameras_.emplace_back(&camera);
}

void Visibility::prune() {
    std::erase_if(renderers_, [](const Ref<MeshRenderer>& r) { return !r; });
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
}

std::vector<Camera*> Visibility::cameras() const {
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (Camera* cam = c.get()) out.push_back(cam);
    return out;
}

std::vector<Camera*> Visibility::screenCameras() const {
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (Camera* cam = c.get(); cam && cam->drawsToScreen()) out.push_back(cam);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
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
    prune();
    seen_.clear();
    const std::vector<Camera*> cams = screenCameras();
    const size_t n = renderers_.size();
    seenScratch_.assign(n, 0);

    if (!cams.empty()) {
        // Bounds once per renderer, then every camera tests them: the parent chain walk is the
        // expensive part, the plane tests are cheap.
        boundsScratch_.resize(n);
        std::vector<int>& layersOf = layerScratch_;
        layersOf.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            MeshRenderer* r = renderers_[i].get();
            if (!r || !drawable(*r)) continue;
            layersOf[i] = r->object().layer();
            boundsScratch_[i] = r->bounds();
        }
        for (Camera* cam : cams) {
            const Frustum frustum(cam->viewProjection());
            const LayerMask mask = cam->cullingMask;
            Seen s{cam, {}};
            for (size_t i = 0; i < n; ++i) {
                if (layersOf[i] < 0 || !mask.contains(layersOf[i])) continue;
                if (!frustum.intersects(boundsScratch_[i])) continue;
                seenScratch_[i] = 1;
                s.renderers.push_back(renderers_[i].get());
            }
            seen_.push_back(std::move(s));
        }
    }

    // Every flag first, then the hooks: a hook reading another renderer's isVisible sees this
    // frame's answer whatever the order.
    std::vector<std::pair<Ref<MeshRenderer>, bool>> changes;
    for (size_t i = 0; i < n; ++i) {
        MeshRenderer* r = renderers_[i].get();
        const bool now = seenScratch_[i] != 0;
        if (!r || r->isVisible_ == now) continue;
        r->isVisible_ = now;
        changes.emplace_back(r, now);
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
    std::vector<Ref<Component>> targets;
    for (auto& c : renderer.object().components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) c->onBeforeRender(camera);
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
