// The water's reflection: before the surface is drawn by a camera, the scene is rendered
// through that camera mirrored in the water plane into a texture, which the water's shared
// material shows as "_ReflectionTex". An oblique near plane at the surface keeps everything
// below the water out of the picture, and culling is inverted while it draws, because the
// mirror reverses the winding of every triangle.
#pragma once

#include "water/render_to_texture.h"

namespace tf {

class RenderReflection : public RenderToTexture {
  public:
    bool doubleSided = true;  // a viewer below the surface is mirrored about the reversed normal

    void describe(Fields& f) override;

    // Set while a reflection renders, for every RenderReflection.
    static bool isLocked() { return Locked; }

  protected:
    bool& renderLock() override { return Locked; }
    void renderPicture(Camera& viewer, Material& material) override;

  private:
    static inline bool Locked = false;
};

}  // namespace tf
