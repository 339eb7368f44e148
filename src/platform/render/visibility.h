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
// next cull. World bounds are computed once per renderer per frame and tested against the
// six frustum planes with the box's nearest corner, so a cull costs a few dozen
// multiply-adds per renderer and camera.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/math/math.h"
#include "platform/render/frustum.h"

namespace tf {

class World;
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

    static constexpr int kMaxRenderDepth = 4;

  private:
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

    World& world_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Seen> seen_;
    std::vector<Camera*> camerasScratch_;
    std::vector<Live> live_;
    std::vector<Drawn> drawn_;
    CameraRenderer* renderer_ = nullptr;
    Ref<Camera> current_;
    int renderDepth_ = 0;
};

}  // namespace tf
