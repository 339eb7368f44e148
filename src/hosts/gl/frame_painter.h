// What a window host draws each frame, in this order: the 3D scene (every screen camera), the
// interface, then the house advert's banner and card. It also loads what drawing needs (the
// shaders, and the font and picture atlas made at build time) and installs the font as the
// interface's text metrics, so best fit measures what is drawn. The desktop and web hosts both
// draw through it.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.h"

namespace tf {

class World;
class SceneRenderer;

class FramePainter {
  public:
    explicit FramePainter(World& world);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Needs the GL context current. False, with the shader's file and the compiler's message,
    // when a built-in program fails; a missing font or atlas is only logged (texts are then not
    // drawn, pictures are plain rectangles).
    bool init(const std::string& shaderDir, const std::string& builtAssetsDir, std::string& error);
    // One frame onto the window's buffer, `drawable` pixels.
    void draw(glm::ivec2 drawable);

    SceneRenderer& scene();

  private:
    // Loads the picture atlas that suits the screen, at the first frame and again when the
    // window grows past what it holds.
    void loadPictures(glm::ivec2 drawable);

    struct Parts;
    World& world_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tf
