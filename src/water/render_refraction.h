// The water's refraction: before the surface is drawn by a camera, the scene is rendered from
// that very camera into a texture, which the water's shared material shows as
// "_RefractionTex". An oblique near plane at the surface keeps everything above the water out
// of the picture. The picture's alpha carries the depth under the surface of what it shows
// ("_RefractionDepth" says how deep alpha 1 is), so the shader can tint deep water and draw
// foam where the ground meets the surface.
#pragma once

#include "water/render_to_texture.h"

namespace tf {

class RenderRefraction : public RenderToTexture {
  public:
    bool doubleSided = true;  // a viewer below the surface sees what lies above it

    // The depth that the picture's alpha 1 stands for, in world units.
    static constexpr float kDepthRange = 6;

    void describe(Fields& f) override;

    // Set while a refraction renders, for every RenderRefraction; separate from the
    // reflection's, so a refraction may still be drawn inside a reflection.
    static bool isLocked() { return Locked; }

  protected:
    bool& renderLock() override { return Locked; }
    void renderPicture(Camera& viewer, Material& material) override;

  private:
    static inline bool Locked = false;
};

}  // namespace tf
