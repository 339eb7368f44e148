// What a host with a GPU offers for drawing a camera on request (render-to-texture). The host
// registers itself with the Visibility system; without one, a requested render only runs the
// before-render hooks of what the camera sees.
#pragma once

namespace tf {

class Camera;

class CameraRenderer {
  public:
    virtual ~CameraRenderer() = default;
    // Draws `camera` now into its target texture (or the screen), with its matrices and its
    // culling inversion, calling Visibility::beforeRender for each renderer it draws.
    // Camera::current already names it; the target's render count is raised afterwards.
    virtual void renderCamera(Camera& camera) = 0;
};

}  // namespace tf
