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
    // Given the screen's size, the picture atlas is uploaded first (before any shader is
    // built, so that its decoded copy is gone before the driver's compilers take their memory);
    // without one, it loads with the first frame.
    bool init(const std::string& shaderDir, const std::string& builtAssetsDir, std::string& error,
              glm::ivec2 drawable = {0, 0});
    // Starts reading and decoding the picture atlas a screen of about `drawable` pixels needs
    // (the pages that the scene's interface draws from), on a thread of its own, while the
    // window opens (no GL context needed). The first load takes it if the screen turned out
    // to want the same atlas, and decodes anew if not.
    void startPictures(const std::string& builtAssetsDir, glm::ivec2 drawable);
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
