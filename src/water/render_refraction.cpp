#include "water/render_refraction.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace tf {

void RenderRefraction::describe(Fields& f) {
    RenderToTexture::describe(f);
    f.pub("doubleSided", doubleSided);
}

void RenderRefraction::renderPicture(Camera& viewer, Material& material) {
    const vec3 pos = transform().position();
    const vec3 n = surfaceNormal(viewer.transform().position(), doubleSided);

    cam->setWorldToCameraMatrix(viewer.worldToCameraMatrix());
    // Only what lies on the side opposite the normal.
    const vec4 clip = ClipPlane(n, pos, -1);
    // Every render starts from the projection of the settings just copied from the camera
    // being followed. Starting from the oblique matrix of the previous render instead would
    // fold each render's clip plane into the next, and the near plane would drift away from
    // the main camera's.
    mat4 projection = cam->settingsProjection();
    SetObliqueMatrix(projection, clip);
    cam->setProjectionMatrix(projection);

    cam->transform().setPositionAndRotation(viewer.transform().position(),
                                            viewer.transform().rotation());
    // The depth under the surface goes into the picture's alpha (the surface itself, without
    // the clip offset: the offset only keeps seams out of the clipping).
    cam->alphaDepthPlane = vec4(n, -glm::dot(n, pos));
    cam->alphaDepthRange = kDepthRange;

    cam->render();
    // A hook inside the render may have switched this component off and dropped the texture.
    if (!rt) return;
    material.setTexture("_RefractionTex", rt);
    material.setVector("_RefractionDepth", vec4(kDepthRange, 0, 0, 0));
}

}  // namespace tf
