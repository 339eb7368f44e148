// Draws the interface over the 3D view: every drawable the interface lists, in its order,
// batched into as few draw calls as the textures allow (pictures share one atlas, texts one
// glyph atlas, so a screen of panels, icons and labels costs a few calls).
#pragma once

#include <vector>

#include "hosts/gl/gl.h"
#include "hosts/gl/gl_program.h"
#include "platform/math/math.h"

namespace tf {

class FontAtlas;
class PictureAtlas;
class Log;
struct UiDrawable;

class UiPainter {
  public:
    UiPainter() = default;
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;
    ~UiPainter();

    bool init(const std::string& shaderDir, std::string& error);

    void begin(int screenWidth, int screenHeight);
    void draw(const UiDrawable& d, PictureAtlas* pictures, FontAtlas* font, Log* log);
    // A plain rectangle (the advert card, debugging overlays).
    void rect(Rect r, Color c);
    // One line of text with its baseline's left end at `pen`.
    void textLine(std::string_view utf8, vec2 pen, float size, Color c, FontAtlas& font);
    void end();

    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        vec3 pos;
        vec4 color;
        vec2 uv;
    };
    void use(GLuint texture, bool alphaOnly);
    // A quad from four corners (lower left, lower right, upper right, upper left).
    void quad(const vec2 (&p)[4], vec2 uv0, vec2 uv1, Color c);
    void flush();
    void uploadFont(FontAtlas& font);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0, fontTexture_ = 0;
    uint64_t fontVersion_ = 0;
    int fontRows_ = 0;  // the rows the font texture was made with
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool alphaOnly_ = false;
    // Rotation of the element being drawn, applied to every corner.
    vec2 pivot_{0};
    float cos_ = 1, sin_ = 0;
    int drawCalls_ = 0;
};

}  // namespace tf
