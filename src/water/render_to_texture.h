// The base of the water's two pictures, the reflection and the refraction. It owns a square
// texture and a hidden camera that renders into it, both made on the first render and thrown
// away whenever the water leaves the view of every camera, and it does the plane and matrix
// mathematics both pictures share: the water plane, the mirror transform of a plane, and the
// oblique projection whose near plane is the water surface, so that nothing on the wrong side
// of the surface leaks into a picture.
//
// Planes are four numbers (a, b, c, d): a point x lies on the plane when
// a·x.x + b·x.y + c·x.z + d = 0, and that expression is the point's value (positive on the side
// the normal points to). Matrices act on column vectors; camera space looks down −z.
//
// Why a hidden camera per component instead of one shared by every water object: a render
// camera keeps the settings and matrices of the camera it follows between the two steps of one
// render, and a water object drawn from inside another's render (an object seen in another's
// mirror) must not disturb them.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class Camera;
class Material;
class RenderTarget;

class RenderToTexture : public Component {
  public:
    LayerMask renderLayers = LayerMask::all();  // what the render camera draws (never layer 4)
    int textureSize = 512;                      // width and height of the picture in pixels
    float clipPlaneOffset = 0;  // moves the mirror and clipping planes along the surface normal

    void describe(Fields& f) override;
    // Switched on when the water comes into view and off when it leaves every camera's view:
    // while it is out of view nothing is rendered and the texture and camera are gone.
    void onVisible() override;
    void onHidden() override;
    void onDisable() override;
    // Before the water is drawn by a camera: when a picture may be rendered now, with this
    // class's guard held, renderPicture for the camera being drawn.
    void onBeforeRender(Camera& camera) final;

    // The mirror transform of `plane` (unit normal). Every element is written.
    static void SetReflectionMatrix(mat4& m, vec4 plane);
    // Turns `projection` into one whose near clipping plane is the camera-space plane `clip`,
    // keeping what lies on the plane's positive side. A plane the projection cannot take (its
    // far corner on the plane) leaves the projection as it was.
    static void SetObliqueMatrix(mat4& projection, vec4 clip);

    // The part of a camera's view that `box` covers, as viewport fractions (bottom left
    // first), grown by `margin` each side and kept within the view: the box's edges are cut at
    // the near plane, so a box reaching behind the camera gives the part in front. The whole
    // view when nothing of the box lies in front of the near plane.
    static Rect ScreenFootprint(const mat4& viewProjection, const Bounds& box, float margin);

    // What the component holds now (for tests and tools): none until the first render.
    const std::shared_ptr<RenderTarget>& texture() const { return rt; }
    Camera* renderCamera() const { return cam.get(); }

  protected:
    RenderToTexture() = default;

    // The class-wide guard of the kind of picture: set while one is rendered, so a picture of
    // that kind met inside that render (a water object seen in another's mirror) renders
    // nothing and keeps its previous texture.
    virtual bool& renderLock() = 0;
    // Renders the picture for `viewer`, the camera drawing the water; the texture and the
    // render camera exist and carry the viewer's settings, `material` is the water's.
    virtual void renderPicture(Camera& viewer, Material& material) = 0;

    // Makes the texture and the render camera if missing and copies the settings of the
    // camera that is drawing the water. False when either could not be made.
    bool CheckAssets(Camera& mainCam);
    // (normal, −dot(normal, position) − clipPlaneOffset); the normal is used as given.
    vec4 GetPlaneEquation(vec3 normal, vec3 position) const;
    // The value of `testPos` for that plane: positive above, negative below.
    float GetSide(vec3 normal, vec3 position, vec3 testPos) const;
    // The water plane in the render camera's camera space, its normal times `side`; the render
    // camera's view matrix must already be set.
    vec4 ClipPlane(vec3 normal, vec3 position, float side) const;

    // The surface's own copy of its material (made on first use, gone with the renderer) when
    // a picture may be rendered now: this component is on, the object has a switched-on
    // renderer with a material, and the host can render into textures. None otherwise.
    Material* drawableMaterial() const;
    // The surface normal for a render seen from `viewer`: the object's up axis, reversed for a
    // viewer below the surface when `doubleSided` (a viewer on the plane counts as above).
    vec3 surfaceNormal(vec3 viewer, bool doubleSided) const;

    std::shared_ptr<RenderTarget> rt;  // the picture; made on demand
    Ref<Camera> cam;                   // the hidden render camera; made on demand

  private:
    static float Sgn(float a);
    // Drops the texture and the camera at once; the next render makes them again.
    void release();
};

}  // namespace tf
