// Who sees what. Every frame, after the frame hooks and the services, each camera that draws
// to the screen (active, enabled, no target texture) culls every switched-on renderer on an
// active object against its frustum and culling mask. A renderer seen by at least one of them
// is visible; a change raises onVisible or onHidden on every component of the renderer's
// object, disabled ones included (a switched-off water component switches itself back on when
// its surface comes into view). The hooks run after the whole cull, so a hook that moves,
// adds or removes renderers changes the next frame's result, not this one's.
//
// This runs on every host, GPU or not: the game wakes enemies by it, so a headless run must
// see what a window would. Cameras that render on request into a texture never count.
//
// Renderers and cameras join the system when they are created; removed ones drop out on the
// next cull. World bounds are kept per renderer and tested against the six frustum planes with
// the box's nearest corner, so a look costs a few dozen multiply-adds per renderer and camera.
//
// A level is long and its view a window that scrolls along it (+z): most renderers are scenery
// that stands still out of view. A renderer whose box has not changed for kSettleCulls culls
// in a row, and that no camera sees, is set aside: kept in a list sorted along z and looked at
// only while the stretch of z that the cameras' planes can reach covers it (a sweep along the
// scroll). The stretch is worked out from the planes themselves and the x and y extent of what
// is set aside, wide enough that no box outside it can pass the planes' test, so the answer is
// the one a look at every renderer gives. What could change a set-aside box without the cull
// looking makes it look at everything again: a move of its transform or one above it
// (Transform::noteMoves), a model name written from code (ModelName::writes) or a change of the
// model library. Renderers seen last time are always looked at, so they can go out of view.
//
// Without a window nobody draws, and the game reads few renderers' visibility: a headless run
// culls on demand (setOnDemand). Each frame the cull then looks only at the watched renderers:
// those on an object with visibility hooks (onVisible, onHidden, onBeforeRender: the water)
// and those whose reader said so (MeshRenderer::keepVisibilityCurrent: an enemy's main
// renderer). Their flags, hooks and seen lists are what a full cull gives. Any other renderer
// is worked out when asked (isVisible), against the cameras of the latest cull, and watched
// from then on; that answer is the full cull's as long as the renderer did not change between
// the cull and the question, which is why readers that ask every frame say so at creation.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "platform/render/frustum.h"

namespace tf {

class World;
class Object;
class Camera;
class MeshRenderer;
class CameraRenderer;

class Visibility : public System {
  public:
    explicit Visibility(World& world) : world_(world) {}

    void cull() override;

    // Joining (renderers and cameras do this themselves when created).
    void add(MeshRenderer& renderer);
    void add(Camera& camera);

    // Cameras that draw to the screen this frame, in draw order (depth, then creation).
    std::vector<Camera*> screenCameras() const;
    // Every live camera, also switched-off and off-screen ones.
    std::vector<Camera*> cameras() const;
    // What a screen camera saw in this frame's cull (empty for other cameras).
    const std::vector<MeshRenderer*>& seenBy(const Camera& camera) const;
    // Culls for any camera now, with its matrices in force (render-on-request cameras).
    void cullFor(const Camera& camera, std::vector<MeshRenderer*>& out) const;

    // ---- drawing (hosts) ----
    // A host with a GPU draws requested renders; none: requests only run the hooks.
    void setRenderer(CameraRenderer* renderer) { renderer_ = renderer; }
    CameraRenderer* renderer() const { return renderer_; }
    // The camera being drawn, for Camera::current. Hosts set it around each camera they draw.
    Camera* currentCamera() const;
    void setCurrentCamera(Camera* camera);
    // Calls onBeforeRender(camera) on the active, enabled components of the renderer's object;
    // a host calls it for each renderer it is about to draw with that camera.
    void beforeRender(MeshRenderer& renderer, Camera& camera);
    // Draws a camera on request (Camera::render): through the host's renderer, or, without
    // one, by running the before-render hooks of what the camera sees.
    void renderOnRequest(Camera& camera);
    // What a host without a GPU does in its render step: the before-render hooks of every
    // screen camera's visible renderers, camera by camera in draw order.
    void runBeforeRenderHooks();
    // True when nothing draws (no host renderer), the cull works out only what is asked (on
    // demand), and a render on request by `camera` could run no hook: no renderer on an object
    // with hooks is drawable on a layer the camera draws. Such a render leaves nothing the game
    // reads, only a picture nobody sees, so the water skips it (RenderToTexture). What the
    // render's own cull would have noted (the renderers with hooks to watch) is noted here.
    bool requestLeavesNothing(const Camera& camera);

    static constexpr int kMaxRenderDepth = 4;

    // ---- on demand (the headless host) ----
    // On: each cull looks at the watched renderers only; others are worked out when asked.
    // Off (the default, what a window needs): every renderer is culled every frame.
    void setOnDemand(bool on);
    bool onDemand() const { return onDemand_; }
    // Culls this renderer every frame from now on.
    void watch(MeshRenderer& renderer);
    // The latest cull's answer for the renderer (MeshRenderer::isVisible): kept when it was
    // culled, else worked out now against the cameras that cull used; it is watched after.
    bool answer(MeshRenderer& renderer);

    // How many renderers the cull has set aside (tests and benchmarks).
    size_t setAsideCount() const { return settled_.size(); }

    // How many culls in a row a renderer's box must stay the same before it is set aside.
    static constexpr uint32_t kSettleCulls = 30;
    // Boxes longer than this along z are never set aside: one would widen every sweep.
    static constexpr float kLongestSettled = 40;

  private:
    struct Settled {
        Ref<MeshRenderer> renderer;
        Ref<Object> object;  // whose transform was marked, to unmark it whatever became of it
        float minZ, maxZ;
        bool operator<(const Settled& o) const { return minZ < o.minZ; }
    };
    struct Seen {
        Camera* camera;
        std::vector<MeshRenderer*> renderers;
    };
    // The cull's notes, kept between frames for their storage only.
    struct Live {
        MeshRenderer* renderer;
        bool seen;
    };
    struct Drawn {
        const Bounds*
            box;  // the renderer's kept box: nothing changes it before the cameras test it
        MeshRenderer* renderer;
        int layer;
        size_t live;  // its place in live_
    };

    void collectScreenCameras(std::vector<Camera*>& out) const;
    // The renderers to look at in a cull on demand: the watched ones, in the order listed.
    void gatherWatched(const std::vector<Camera*>& cams);
    // Watches the renderers on objects with hooks made or hooked since; sorts the watch list.
    void refreshWatched();
    // The watching part of it, which also keeps hooked_.
    void watchHooked();
    // cullFor for a render on request without a GPU, on demand: the renderers whose object
    // has hooks to run, which are all watched; the others' hooks are the empty ones.
    void cullHooked(const Camera& camera, std::vector<MeshRenderer*>& out);
    // Every renderer becomes one to look at each time again; the marks go.
    void unsettleAll();
    // The renderers to look at in this cull, in the order they were listed.
    void gatherVisits(const std::vector<Camera*>& cams, bool everything);
    // The stretch of z beyond which no set-aside box can pass a camera's planes.
    void sweepRange(const Camera& camera, float& lo, float& hi) const;
    void settle();
    // Drops removed renderers from the list of all.
    void compactListed();

    World& world_;
    std::vector<Ref<MeshRenderer>> renderers_;    // every listed one, in the order listed
    std::vector<Ref<MeshRenderer>> active_;       // looked at every cull, in the order listed
    std::vector<Settled> settled_;                // set aside, by minZ
    std::vector<MeshRenderer*> visits_;           // this cull's
    std::vector<MeshRenderer*> extras_;           // the set-aside ones among them
    std::vector<Ref<MeshRenderer>> seenSettled_;  // set-aside ones seen in the last cull
    std::vector<MeshRenderer*> ready_;            // to be set aside after this cull
    Bounds settledExtent_{vec3(INFINITY), vec3(-INFINITY)};
    float settledLength_ = 0;  // the longest set-aside box along z
    uint64_t nextOrder_ = 1;
    uint64_t culls_ = 0;
    uint64_t seenMoves_ = ~uint64_t(0), seenModelWrites_ = ~uint64_t(0),
             seenGeneration_ = ~uint64_t(0);
    std::vector<Ref<Camera>> cameras_;
    std::vector<Seen> seen_;
    std::vector<Camera*> camerasScratch_;
    std::vector<Live> live_;
    std::vector<Drawn> drawn_;
    // On demand: the watched renderers, those listed since the latest cull, and what that cull
    // tested against (the cameras' planes and masks, and the first list order it did not see).
    struct CullCamera {
        Frustum frustum;
        LayerMask mask;
    };
    bool onDemand_ = false;
    std::vector<Ref<MeshRenderer>> watchList_;
    bool watchListSorted_ = true;
    std::vector<Ref<MeshRenderer>> fresh_;
    size_t freshLooked_ = 0;  // how many of fresh_ watchHooked has looked at
    // Every listed renderer on an object with hooks (on demand).
    std::vector<Ref<MeshRenderer>> hooked_;
    uint64_t seenHookObjects_ = ~uint64_t(0);
    std::vector<CullCamera> lastCameras_;
    uint64_t orderAtCull_ = 0;
    size_t compactedSize_ = 0;
    CameraRenderer* renderer_ = nullptr;
    Ref<Camera> current_;
    int renderDepth_ = 0;
};

}  // namespace tf
