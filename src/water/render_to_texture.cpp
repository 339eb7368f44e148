#include "water/render_to_texture.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/fx/flare_layer.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_target.h"
#include "platform/render/skybox.h"
#include "platform/render/visibility.h"

namespace tf {

void RenderToTexture::describe(Fields& f) {
    f.pub("renderLayers", renderLayers);
    f.pub("textureSize", textureSize);
    f.pub("clipPlaneOffset", clipPlaneOffset);
    // The texture and the camera are not fields: a copy of a water object makes its own
    // instead of sharing the original's.
}

// ---------------------------------------------------------------- on and off with the view

void RenderToTexture::onVisible() {
    setEnabled(true);
}

void RenderToTexture::onHidden() {
    // Off only once no renderer of the object is seen any more.
    for (const MeshRenderer* r : object().getComponents<MeshRenderer>())
        if (r->isVisible()) return;
    setEnabled(false);
}

void RenderToTexture::onDisable() {
    release();
}

void RenderToTexture::release() {
    if (rt) {
        // The material would keep the picture alive (and shown) after it is gone.
        if (const MeshRenderer* r = object().getComponent<MeshRenderer>())
            if (Material* m = r->drawnMaterial()) {
                std::vector<std::string> ours;
                for (const auto& [name, ref] : m->textures())
                    if (ref.target == rt) ours.push_back(name);
                for (const std::string& name : ours) m->setTexture(name, TextureRef{});
            }
        rt.reset();
    }
    if (Camera* c = cam.get()) world().remove(c->object());
    cam.reset();
}

// ---------------------------------------------------------------- one render

void RenderToTexture::onBeforeRender(Camera& /*camera*/) {
    Material* material = drawableMaterial();
    if (!material) return;
    bool& locked = renderLock();
    // A picture of this kind met while one renders comes from inside that render.
    if (locked) return;
    locked = true;
    struct Unlock {
        bool& flag;
        ~Unlock() { flag = false; }
    } unlock{locked};
    Camera* viewer = Camera::current(world());
    if (!viewer || !CheckAssets(*viewer)) return;
    // Headless, culling on demand: the picture is pixels nobody sees, and its render would run
    // no other hook. The camera and the texture are made and set up as in a window (the same
    // objects in the world), the render itself is left out.
    if (Visibility* v = world().system<Visibility>(); v && v->requestLeavesNothing(*cam)) return;
    // The pictures are read only where the surface lies on the viewer's screen, shifted by
    // the ripples at most by the material's distortion: the rest of them is not drawn. A
    // picture costs by its pixels and by what it draws, and a river crossing the view covers
    // a band of it.
    if (const MeshRenderer* r = object().getComponent<MeshRenderer>()) {
        const float shift = std::abs(material->vector("_WaveScale").w);
        cam->drawRect = ScreenFootprint(viewer->viewProjection(), r->bounds(), shift + 0.01f);
    }
    renderPicture(*viewer, *material);
}

Rect RenderToTexture::ScreenFootprint(const mat4& viewProjection, const Bounds& box, float margin) {
    vec4 corner[8];
    for (int k = 0; k < 8; ++k) {
        const vec3 p{(k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                     (k & 4) ? box.max.z : box.min.z};
        corner[k] = viewProjection * vec4(p, 1);
    }
    // In front of the near plane: z ≥ −w in clip space.
    auto front = [](const vec4& c) { return c.z + c.w; };
    vec2 lo(INFINITY), hi(-INFINITY);
    auto take = [&](const vec4& c) {
        if (!(c.w > 0)) return;
        const vec2 ndc = vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    for (int a = 0; a < 8; ++a) {
        if (front(corner[a]) >= 0) take(corner[a]);
        // The box's edges from this corner (to the corners differing in one coordinate),
        // cut where they cross the near plane.
        for (int bit = 1; bit < 8; bit <<= 1) {
            const int b = a | bit;
            if (b == a) continue;
            const float fa = front(corner[a]), fb = front(corner[b]);
            if ((fa < 0) == (fb < 0)) continue;
            take(glm::mix(corner[a], corner[b], fa / (fa - fb)));
        }
    }
    if (!(lo.x <= hi.x) || !(lo.y <= hi.y)) return Rect{0, 0, 1, 1};
    const vec2 from = glm::clamp(lo * 0.5f + 0.5f - margin, vec2(0), vec2(1));
    const vec2 to = glm::clamp(hi * 0.5f + 0.5f + margin, vec2(0), vec2(1));
    return Rect{from.x, from.y, to.x - from.x, to.y - from.y};
}

// ---------------------------------------------------------------- the texture and the camera

bool RenderToTexture::CheckAssets(Camera& mainCam) {
    // Square, with a 16-bit depth buffer. A render target is never saved with a scene, and
    // RenderTarget tells a power-of-two size by itself.
    if (!rt) rt = RenderTarget::create(textureSize, textureSize, 16);
    if (!cam) {
        Object& o = world().createObject("RenderCamera" + std::to_string(instanceId()));
        Camera& c = o.addComponent<Camera>();
        o.addComponent<Skybox>();
        // Off: it renders only when asked, and never counts for what is visible.
        c.setEnabled(false);
        cam = Ref<Camera>(&c);
        o.transform().setPositionAndRotation(transform().position(), transform().rotation());
        o.addComponent<FlareLayer>();
        o.setHideFlags(HideFlags::HiddenNotSaved);
    }
    Camera* c = cam.get();
    if (!c || !rt) return false;

    c->backgroundColor = mainCam.backgroundColor;
    if (mainCam.clearFlags == CameraClear::Sky) {
        if (Skybox* mine = c->object().getComponent<Skybox>()) {
            const Skybox* theirs = mainCam.object().getComponent<Skybox>();
            if (theirs && !theirs->material.empty()) {
                mine->setEnabled(true);
                mine->material = theirs->material;
            } else {
                mine->setEnabled(false);
            }
        }
    }
    c->farClipPlane = mainCam.farClipPlane;
    c->nearClipPlane = mainCam.nearClipPlane;
    c->orthographic = mainCam.orthographic;
    c->fieldOfView = mainCam.fieldOfView;
    // The ratio in force, not the field: a main camera that follows the screen (0) must not
    // make a square picture's camera follow its square target.
    c->aspect = mainCam.aspectRatio();
    c->orthographicSize = mainCam.orthographicSize;
    // The water layer never goes into the pictures: the surface would cover what it mirrors.
    c->cullingMask = LayerMask{renderLayers.bits & ~(1u << Layers::kWater)};
    c->targetTexture = rt;
    return true;
}

Material* RenderToTexture::drawableMaterial() const {
    if (!isActiveAndEnabled()) return nullptr;
    MeshRenderer* r = object().getComponent<MeshRenderer>();
    if (!r || !r->enabled()) return nullptr;
    const HostServices* host = world().host();
    if (!host || !host->renderTexturesSupported()) return nullptr;
    // The surface's own copy of its material: two surfaces of one material at different
    // heights in one view would otherwise both show whichever pictures were handed over last.
    return r->materialInstance();
}

vec3 RenderToTexture::surfaceNormal(vec3 viewer, bool doubleSided) const {
    const vec3 pos = transform().position();
    const vec3 n = transform().up();
    if (doubleSided && GetSide(n, pos, viewer) < 0) return -n;
    return n;
}

// ---------------------------------------------------------------- planes and matrices

vec4 RenderToTexture::GetPlaneEquation(vec3 normal, vec3 position) const {
    return {normal.x, normal.y, normal.z, -glm::dot(normal, position) - clipPlaneOffset};
}

float RenderToTexture::GetSide(vec3 normal, vec3 position, vec3 testPos) const {
    const vec4 p = GetPlaneEquation(normal, position);
    return ((p.x * testPos.x + p.y * testPos.y) + p.z * testPos.z) + p.w;
}

vec4 RenderToTexture::ClipPlane(vec3 normal, vec3 position, float side) const {
    const vec3 p = position + normal * clipPlaneOffset;
    const mat4 v = cam ? cam->worldToCameraMatrix() : mat4(1);
    const vec3 cp = vec3(v * vec4(p, 1));
    const vec3 cn = glm::normalize(vec3(v * vec4(normal, 0))) * side;
    return {cn.x, cn.y, cn.z, -glm::dot(cp, cn)};
}

// GLM keeps matrices by column: m[column][row].
void RenderToTexture::SetReflectionMatrix(mat4& m, vec4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    m[0][0] = 1 - 2 * a * a;
    m[1][0] = -2 * a * b;
    m[2][0] = -2 * a * c;
    m[3][0] = -2 * d * a;

    m[0][1] = -2 * b * a;
    m[1][1] = 1 - 2 * b * b;
    m[2][1] = -2 * b * c;
    m[3][1] = -2 * d * b;

    m[0][2] = -2 * c * a;
    m[1][2] = -2 * c * b;
    m[2][2] = 1 - 2 * c * c;
    m[3][2] = -2 * d * c;

    m[0][3] = 0;
    m[1][3] = 0;
    m[2][3] = 0;
    m[3][3] = 1;
}

void RenderToTexture::SetObliqueMatrix(mat4& projection, vec4 clip) {
    // q: the corner of the view volume opposite the plane, in camera space.
    const vec4 q = glm::inverse(projection) * vec4(Sgn(clip.x), Sgn(clip.y), 1, 1);
    const float along = glm::dot(clip, q);
    // A plane through that corner (or a projection with no inverse) has no oblique form; the
    // division would fill the matrix with infinities and the picture with nothing.
    if (along == 0 || !std::isfinite(along)) return;
    const vec4 s = clip * (2.0f / along);
    for (int k = 0; k < 4; ++k) projection[k][2] = s[k] - projection[k][3];
}

float RenderToTexture::Sgn(float a) {
    if (a > 0) return 1;
    if (a < 0) return -1;
    return 0;
}

}  // namespace tf
