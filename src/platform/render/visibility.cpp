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

// The renderers of the list that the camera sees: drawable, on a layer it draws and in its
// view, in the list's order; with hookedOnly, only those on an object with visibility hooks.
void collectInView(const Camera& camera, const std::vector<Ref<MeshRenderer>>& list,
                   bool hookedOnly, std::vector<MeshRenderer*>& out) {
    out.clear();
    const Frustum frustum(camera.cullingMatrix());
    const LayerMask mask = camera.cullingMask;
    for (auto& ref : list) {
        MeshRenderer* r = ref.get();
        if (!r || (hookedOnly && !r->object().hasVisibilityHooks()) || !drawable(*r) ||
            !mask.contains(r->object().layer()))
            continue;
        if (frustum.intersects(r->bounds())) out.push_back(r);
    }
}

}  // namespace

void Visibility::add(MeshRenderer& renderer) {
    // A renderer stays listed until it is removed: its own mark says whether it is, where a
    // search of the list would cost every copied projectile a walk over every renderer.
    if (renderer.listedBy_ == this) return;
    renderer.listedBy_ = this;
    renderer.listOrder_ = nextOrder_++;
    renderer.settled_ = false;
    renderer.stillCulls_ = 0;
    renderers_.emplace_back(&renderer);
    active_.emplace_back(&renderer);
    if (onDemand_) fresh_.emplace_back(&renderer);
    if (renderer.watched_) {
        renderer.watched_ = false;
        watch(renderer);
    }
}

void Visibility::watch(MeshRenderer& renderer) {
    if (renderer.watched_) return;
    renderer.watched_ = true;
    if (renderer.listedBy_ != this) return;
    // The last one may have been removed since: then the order is not known, sort anyway.
    if (!watchList_.empty()) {
        const MeshRenderer* last = watchList_.back().get();
        if (!last || last->listOrder_ > renderer.listOrder_) watchListSorted_ = false;
    }
    watchList_.emplace_back(&renderer);
}

void Visibility::setOnDemand(bool on) {
    if (on == onDemand_) return;
    onDemand_ = on;
    fresh_.clear();
    freshLooked_ = 0;
    if (on) {
        // Nothing is set aside on demand: the watched few are looked at every cull.
        unsettleAll();
        seenHookObjects_ = ~uint64_t(0);
        for (auto& ref : renderers_)
            if (ref) fresh_.push_back(ref);
    } else {
        // The next cull looks at every renderer and starts setting aside again.
        seenMoves_ = ~uint64_t(0);
    }
}

bool Visibility::answer(MeshRenderer& r) {
    if (!onDemand_ || r.watched_) return r.isVisible_;
    // Listed after the latest cull: that cull did not see it, and its flag is still the unseen
    // one its creation gave it.
    if (r.listOrder_ < orderAtCull_) {
        bool seen = false;
        if (!lastCameras_.empty() && drawable(r)) {
            const int layer = r.object().layer();
            const Bounds box = r.bounds();
            for (const CullCamera& c : lastCameras_)
                if (layer >= 0 && c.mask.contains(layer) && c.frustum.intersects(box)) {
                    seen = true;
                    break;
                }
        }
        r.isVisible_ = seen;
    }
    watch(r);
    return r.isVisible_;
}

void Visibility::watchHooked() {
    // A renderer on an object that has (or gained) visibility hooks is watched: its hooks and
    // its before-render calls need every frame's answer. An object never loses its hooks, so a
    // renderer listed since the last look is looked at once, and all of them again only when
    // another object has gained hooks.
    if (world_.visibilityHookObjects() != seenHookObjects_) {
        seenHookObjects_ = world_.visibilityHookObjects();
        hooked_.clear();
        for (auto& ref : renderers_)
            if (MeshRenderer* r = ref.get(); r && r->object().hasVisibilityHooks()) {
                watch(*r);
                hooked_.emplace_back(r);
            }
        freshLooked_ = fresh_.size();
    }
    for (; freshLooked_ < fresh_.size(); ++freshLooked_)
        if (MeshRenderer* r = fresh_[freshLooked_].get(); r && r->object().hasVisibilityHooks()) {
            watch(*r);
            hooked_.emplace_back(r);
        }
}

void Visibility::refreshWatched() {
    watchHooked();
    std::erase_if(watchList_, [](const Ref<MeshRenderer>& r) { return !r; });
    if (!watchListSorted_) {
        std::stable_sort(watchList_.begin(), watchList_.end(),
                         [](const Ref<MeshRenderer>& a, const Ref<MeshRenderer>& b) {
                             return a->listOrder_ < b->listOrder_;
                         });
        watchListSorted_ = true;
    }
}

void Visibility::cullHooked(const Camera& camera, std::vector<MeshRenderer*>& out) {
    refreshWatched();
    collectInView(camera, watchList_, true, out);
}

void Visibility::gatherWatched(const std::vector<Camera*>& cams) {
    refreshWatched();
    // The first cull that meets a renderer reads its model, as a full cull does: a broken one
    // is reported by that frame.
    for (auto& ref : fresh_)
        if (MeshRenderer* r = ref.get(); r && !cams.empty() && r->isActiveAndEnabled())
            (void)r->mesh();
    fresh_.clear();
    freshLooked_ = 0;
    if (renderers_.size() > 2 * compactedSize_ + 64) {
        compactListed();
        compactedSize_ = renderers_.size();
    }
    visits_.clear();
    for (auto& ref : watchList_) {
        MeshRenderer* r = ref.get();
        r->visitedIn_ = culls_;
        visits_.push_back(r);
    }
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
    collectInView(camera, renderers_, false, out);
}

void Visibility::compactListed() {
    std::erase_if(renderers_, [](const Ref<MeshRenderer>& r) { return !r; });
}

void Visibility::unsettleAll() {
    for (Settled& e : settled_) {
        if (Object* o = e.object.get()) o->transform().forgetMoves();
        if (MeshRenderer* r = e.renderer.get()) r->settled_ = false;
    }
    settled_.clear();
    seenSettled_.clear();
    settledExtent_ = Bounds{vec3(INFINITY), vec3(-INFINITY)};
    settledLength_ = 0;
    compactListed();
    active_ = renderers_;
}

void Visibility::sweepRange(const Camera& camera, float& lo, float& hi) const {
    lo = -INFINITY;
    hi = INFINITY;
    const Bounds& e = settledExtent_;
    const Frustum frustum(camera.viewProjection());
    for (const vec4& p : frustum.planes()) {
        // A box passes this plane only if its corner furthest along the normal is inside;
        // whatever x and y that corner has within the set-aside extent, the plane then bounds
        // its z. Planes along z bound nothing.
        if (!(std::abs(p.z) > 1e-6f)) continue;
        const float x = std::max(p.x * e.min.x, p.x * e.max.x);
        const float y = std::max(p.y * e.min.y, p.y * e.max.y);
        // Room for rounding: the planes' own test sums the same terms in float.
        const float slack = 1e-3f * (1 + std::abs(x) + std::abs(y) + std::abs(p.w));
        const float most = x + y + p.w + slack;
        if (!std::isfinite(most)) continue;
        if (p.z < 0)
            hi = std::min(hi, most / -p.z);
        else
            lo = std::max(lo, -most / p.z);
    }
}

void Visibility::gatherVisits(const std::vector<Camera*>& cams, bool everything) {
    visits_.clear();
    if (everything) {
        for (auto& ref : renderers_)
            if (MeshRenderer* r = ref.get()) visits_.push_back(r);
        for (MeshRenderer* r : visits_) r->visitedIn_ = culls_;
        return;
    }
    // The renderers looked at every cull are kept in the order listed; the few set-aside ones
    // joining them are sorted and merged in.
    for (auto& ref : active_)
        if (MeshRenderer* r = ref.get()) {
            r->visitedIn_ = culls_;
            visits_.push_back(r);
        }
    extras_.clear();
    auto extra = [&](MeshRenderer* r) {
        if (!r || !r->settled_ || r->visitedIn_ == culls_) return;
        r->visitedIn_ = culls_;
        extras_.push_back(r);
    };
    // Seen last time: looked at again, so that going out of view is noticed.
    for (auto& ref : seenSettled_) extra(ref.get());
    if (!cams.empty() && !settled_.empty()) {
        float lo = INFINITY, hi = -INFINITY;
        for (const Camera* cam : cams) {
            float l, h;
            sweepRange(*cam, l, h);
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        }
        auto first = settled_.begin();
        if (std::isfinite(lo)) {
            const Settled key{{}, {}, lo - settledLength_, 0};
            first = std::lower_bound(settled_.begin(), settled_.end(), key);
        }
        for (auto it = first; it != settled_.end() && it->minZ <= hi; ++it)
            if (it->maxZ >= lo) extra(it->renderer.get());
    }
    if (extras_.empty()) return;
    auto listed = [](const MeshRenderer* a, const MeshRenderer* b) {
        return a->listOrder_ < b->listOrder_;
    };
    std::sort(extras_.begin(), extras_.end(), listed);
    const size_t middle = visits_.size();
    visits_.insert(visits_.end(), extras_.begin(), extras_.end());
    std::inplace_merge(visits_.begin(), visits_.begin() + long(middle), visits_.end(), listed);
}

void Visibility::settle() {
    if (ready_.empty()) return;
    for (MeshRenderer* r : ready_) {
        r->settled_ = true;
        r->object().transform().noteMoves();
        const Bounds& box = r->worldBounds_;
        settled_.push_back({Ref<MeshRenderer>(r), Ref<Object>(&r->object()), box.min.z, box.max.z});
        settledExtent_.encapsulate(box.min);
        settledExtent_.encapsulate(box.max);
        settledLength_ = std::max(settledLength_, box.max.z - box.min.z);
    }
    ready_.clear();
    // Removed ones go now, while the list is sorted anew anyway; their objects' marks too.
    std::erase_if(settled_, [](const Settled& e) {
        if (e.renderer) return false;
        if (Object* o = e.object.get()) o->transform().forgetMoves();
        return true;
    });
    std::sort(settled_.begin(), settled_.end());
    std::erase_if(active_, [](const Ref<MeshRenderer>& r) { return !r || r->settled_; });
    compactListed();
}

void Visibility::cull() {
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*>& cams = camerasScratch_;
    collectScreenCameras(cams);
    ++culls_;
    // What this cull tests against, for the answers worked out when asked.
    lastCameras_.clear();
    for (const Camera* cam : cams)
        lastCameras_.push_back({Frustum(cam->viewProjection()), cam->cullingMask});
    orderAtCull_ = nextOrder_;

    const uint64_t generation = models().generation();
    if (onDemand_) {
        gatherWatched(cams);
    } else {
        // What could have changed a set-aside box unseen: then every renderer is looked at.
        const bool everything = Transform::notedMoveCount() != seenMoves_ ||
                                ModelName::writes() != seenModelWrites_ ||
                                generation != seenGeneration_;
        if (everything) {
            unsettleAll();
            seenMoves_ = Transform::notedMoveCount();
            seenModelWrites_ = ModelName::writes();
            seenGeneration_ = generation;
        }
        if (renderers_.size() > 2 * (active_.size() + settled_.size()) + 64) compactListed();
        gatherVisits(cams, everything);
    }

    // The renderers' state lies in several places (the renderer, its object, its transform)
    // that the rest of the frame has mostly pushed out of the cache: short passes, each reading
    // one of them for every renderer, let those reads overlap. Nothing but reading happens
    // before the model lookup, and the lookups keep the renderers' order, so the split changes
    // no answer and no message.
    live_.clear();
    drawn_.clear();
    for (MeshRenderer* r : visits_) {
        live_.push_back({r, false});
        if (r->enabled()) drawn_.push_back({nullptr, r, 0, live_.size() - 1});
    }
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
    size_t drawable = 0;
    for (const Drawn& d : drawn_) {
        const MeshRenderer& r = *d.renderer;
        const MeshData* mesh = r.meshKept(generation) ? r.mesh_ : r.mesh();
        if (!mesh) continue;
        drawn_[drawable++] = d;
    }
    drawn_.resize(drawable);

    // The world boxes. Bounds once per renderer, then every camera tests them: the parent chain
    // walk is the expensive part, the plane tests are cheap. A renderer looked at every cull
    // counts how long its box has stayed the same.
    for (Drawn& d : drawn_) {
        MeshRenderer& r = *d.renderer;
        const uint64_t pose = r.object().transform().worldVersion();
        d.box = &r.boundsAt(r.mesh_, pose);
        if (r.settled_ || onDemand_) continue;
        if (r.stillPose_ == pose && r.stillMesh_ == r.mesh_) {
            ++r.stillCulls_;
        } else {
            r.stillPose_ = pose;
            r.stillMesh_ = r.mesh_;
            r.stillCulls_ = 0;
        }
    }

    seen_.resize(cams.size());
    for (size_t k = 0; k < cams.size(); ++k) {
        Camera* cam = cams[k];
        const Frustum& frustum = lastCameras_[k].frustum;  // this cull's, kept above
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

    // Unseen renderers whose box has stood still long enough are set aside, before any hook
    // runs: a hook that moves one is then noticed by the next cull.
    ready_.clear();
    for (const Drawn& d : drawn_) {
        if (onDemand_) break;  // nothing is set aside on demand
        MeshRenderer& r = *d.renderer;
        if (r.settled_ || live_[d.live].seen || r.stillCulls_ < kSettleCulls) continue;
        const Bounds& box = *d.box;
        if (!(box.max.z - box.min.z <= kLongestSettled) || !std::isfinite(box.min.x) ||
            !std::isfinite(box.max.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.y))
            continue;
        ready_.push_back(&r);
    }
    settle();
    seenSettled_.clear();
    for (const Live& l : live_)
        if (l.seen && l.renderer->settled_) seenSettled_.emplace_back(l.renderer);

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
    // On an object without hooks every component's hook is the base's empty one: most drawn
    // renderers are such.
    if (!world_.mayHaveBeforeRenderHooks() || !renderer.object().hasVisibilityHooks()) return;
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
        // Only the hooks of what the camera sees run: on demand, only the renderers whose
        // object has hooks are looked at, in the same order.
        std::vector<MeshRenderer*> list;
        if (onDemand_)
            cullHooked(camera, list);
        else
            cullFor(camera, list);
        std::vector<Ref<MeshRenderer>> refs(list.begin(), list.end());
        for (auto& r : refs)
            if (MeshRenderer* m = r.get(); m && current_.get() == &camera) beforeRender(*m, camera);
    }
    if (camera.targetTexture) camera.targetTexture->markRendered();
    current_ = previous;
    --renderDepth_;
}

bool Visibility::requestLeavesNothing(const Camera& camera) {
    if (renderer_ || !onDemand_) return false;
    watchHooked();
    const LayerMask mask = camera.cullingMask;
    for (auto& ref : hooked_)
        if (const MeshRenderer* r = ref.get();
            r && drawable(*r) && mask.contains(r->object().layer()))
            return false;
    return true;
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
