#include "water/render_reflection.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace tf {

void RenderReflection::describe(Fields& f) {
    RenderToTexture::describe(f);
    f.pub("doubleSided", doubleSided);
}

void RenderReflection::renderPicture(Camera& viewer, Material& material) {
    Ref<Camera> keep(cam);
    const vec3 pos = transform().position();
    const vec3 kp = viewer.transform().position();
    const vec3 n = surfaceNormal(kp, doubleSided);

    const vec4 plane = GetPlaneEquation(n, pos);
    mat4 r(0);
    SetReflectionMatrix(r, plane);
    const vec3 mirrored = vec3(r * vec4(kp, 1));
    cam->setWorldToCameraMatrix(viewer.worldToCameraMatrix() * r);

    // Only what lies on the side the normal points to, seen mirrored.
    const vec4 clip = ClipPlane(n, pos, 1);
    mat4 projection = viewer.projectionMatrix();
    SetObliqueMatrix(projection, clip);
    cam->setProjectionMatrix(projection);

    const vec3 e = viewer.transform().eulerAngles();
    cam->transform().setPosition(mirrored);
    cam->transform().setEulerAngles({-e.x, e.y, e.z});

    cam->invertCulling = true;
    cam->render();
    // A hook inside the render may have switched this component off, which drops the camera
    // and the texture: then there is nothing to hand over.
    if (Camera* c = keep.get()) {
        c->invertCulling = false;
        c->transform().setPosition(kp);
    }
    if (rt) material.setTexture("_ReflectionTex", rt);
}

}  // namespace tf
