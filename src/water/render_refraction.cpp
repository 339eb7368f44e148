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

void RenderRefraction::onBeforeRender(Camera& /*camera*/) {
    if (!drawableMaterial()) return;
    if (Locked) return;
    Locked = true;
    struct Unlock {
        ~Unlock() { Locked = false; }
    } unlock;

    Camera* k = Camera::current(world());
    if (!k || !CheckAssets(*k)) return;
    Ref<Camera> keep(cam);

    const vec3 pos = transform().position();
    const vec3 n = surfaceNormal(k->transform().position(), doubleSided);

    cam->setWorldToCameraMatrix(k->worldToCameraMatrix());
    // Only what lies on the side opposite the normal.
    const vec4 clip = ClipPlane(n, pos, -1);
    // Every render starts from the projection of the settings just copied from the camera
    // being followed. Starting from the oblique matrix of the previous render instead would
    // fold each render's clip plane into the next, and the near plane would drift away from
    // the main camera's.
    mat4 projection = cam->settingsProjection();
    SetObliqueMatrix(projection, clip);
    cam->setProjectionMatrix(projection);

    cam->transform().setPositionAndRotation(k->transform().position(), k->transform().rotation());
    // The depth under the surface goes into the picture's alpha (the surface itself, without
    // the clip offset: the offset only keeps seams out of the clipping).
    cam->alphaDepthPlane = vec4(n, -glm::dot(n, pos));
    cam->alphaDepthRange = kDepthRange;

    cam->render();
    if (!keep || !rt) return;
    if (Material* m = drawableMaterial()) {
        m->setTexture("_RefractionTex", rt);
        m->setVector("_RefractionDepth", vec4(kDepthRange, 0, 0, 0));
    }
}

}  // namespace tf
