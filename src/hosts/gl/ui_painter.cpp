/*
 * Turns rectangles, pictures and text into coloured, textured triangles gathered in one vertex
 * list. The list is drawn when the texture or the alpha-only mode changes, when the font texture
 * must be updated, and at the end of the frame, so the order of calls is the order of painting.
 * Drawing calls belong between begin and end, after a successful init, since they rely on the GL
 * state that begin sets. Rotation is applied on the CPU as corners are added, which lets
 * differently turned elements share a batch.
 */
#include "hosts/gl/ui_painter.h"

#include <cmath>

#include "hosts/gl/font_atlas.h"
#include "hosts/gl/picture_atlas.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

UiPainter::~UiPainter() {
    // The names are zero until something creates them, so a painter whose init failed or never ran
    // deletes nothing here.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

bool UiPainter::init(const std::string& shaderDir, std::string& error) {
    if (!program_.load(shaderDir, "ui", error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, pos));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindVertexArray(0);

    // One white pixel lets plain rectangles go through the same shader as pictures.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiPainter::begin(int w, int h) {
    drawCalls_ = 0;
    vertices_.clear();
    texture_ = 0;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage is not multiplied by itself: half-transparent
    // paint over an opaque pixel leaves 0.5 + 0.5 = 1, where the colour factors would leave 0.25 +
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), float(w), float(h));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, and flush needs it for glBufferData.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiPainter::end() {
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Must come before the quads it is meant for: the waiting vertices are drawn with the old texture
// and mode, and only then are the new ones recorded. flush does the actual binding.
void UiPainter::use(GLuint texture, bool alphaOnly) {
    if (texture == texture_ && alphaOnly == alphaOnly_) return;
    flush();
    texture_ = texture;
    alphaOnly_ = alphaOnly;
}

void UiPainter::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1f(program_.uniform("uAlphaOnly"), alphaOnly_ ? 1.0f : 0.0f);
    // A new store for each batch, so the driver need not wait for an earlier draw that still reads
    // the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Turns each corner about pivot_ by the current sine and cosine. With the pivot at (10, 10) and 90
// degrees, the corner (12, 10) has d = (2, 0) and lands on (10, 12), a counterclockwise turn with
// y up.
void UiPainter::quad(const vec2 (&p)[4], vec2 uv0, vec2 uv1, Color c) {
    const vec4 col = c.toVec4();
    auto at = [&](vec2 q) {
        const vec2 d = q - pivot_;
        return vec3(pivot_.x + d.x * cos_ - d.y * sin_, pivot_.y + d.x * sin_ + d.y * cos_, 0);
    };
    // uv0 is the top left of the source, uv1 the bottom right; corners go from lower left.
    const Vertex v[4] = {{at(p[0]), col, {uv0.x, uv1.y}},
                         {at(p[1]), col, {uv1.x, uv1.y}},
                         {at(p[2]), col, {uv1.x, uv0.y}},
                         {at(p[3]), col, {uv0.x, uv0.y}}};
    // Two triangles that share the diagonal from lower left to upper right.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

void UiPainter::rect(Rect r, Color c) {
    // Clears the rotation that an earlier draw may have left behind.
    pivot_ = {0, 0};
    cos_ = 1;
    sin_ = 0;
    use(white_, false);
    const vec2 p[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    quad(p, {0, 0}, {1, 1}, c);
}

void UiPainter::uploadFont(FontAtlas& font) {
    if (fontTexture_ && fontVersion_ == font.version()) return;
    // Waiting glyphs hold coordinates into the texture as it is now, so they are drawn before its
    // contents change.
    flush();
    if (!fontTexture_) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // The default minifying filter expects mipmaps; with only level 0 uploaded the texture
        // would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Rows are one byte per pixel and tightly packed; the default alignment of 4 would misread
    // widths that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto [from, to] = font.changedRows();
    if (font.height() != fontRows_) {
        // Grown (or started afresh): the whole texture anew.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.pixels().data());
        fontRows_ = font.height();
    } else if (to > from) {
        // New glyphs in rows already there: only their band.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, font.width(), to - from, GL_RED,
                        GL_UNSIGNED_BYTE,
                        font.pixels().data() + size_t(from) * size_t(font.width()));
    }
    font.takeChanges();
    fontVersion_ = font.version();
    texture_ = 0;  // rebinding needed
}

void UiPainter::textLine(std::string_view s, vec2 pen, float size, Color c, FontAtlas& font) {
    // The line's new glyphs are baked together and uploaded once.
    font.prepare(s, size);
    float x = pen.x;
    for (size_t i = 0; i < s.size();) {
        // The loop has no step of its own: nextCodePoint moves i past the character it reads.
        const uint32_t cp = FontAtlas::nextCodePoint(s, i);
        FontAtlas::Quad q;
        if (!font.glyph(cp, size, x, q)) continue;
        // Baking may have grown the atlas: upload before the glyph is batched.
        uploadFont(font);
        use(fontTexture_, true);
        // Glyph offsets run downwards from the baseline and the screen upwards, hence the
        // subtraction: with the pen at 100, y0 = -12 and y1 = 3 span 97 to 112.
        const vec2 p[4] = {
            {q.x0, pen.y - q.y1}, {q.x1, pen.y - q.y1}, {q.x1, pen.y - q.y0}, {q.x0, pen.y - q.y0}};
        quad(p, {q.u0, q.v0}, {q.u1, q.v1}, c);
    }
}

void UiPainter::draw(const UiDrawable& d, PictureAtlas* pictures, FontAtlas* font, Log* log) {
    if (d.color.a <= 0.002f) return;
    const float rad = glm::radians(d.rotation);
    pivot_ = d.screenPivot;
    cos_ = std::cos(rad);
    sin_ = std::sin(rad);
    const Rect& r = d.screenRect;

    if (d.kind == UiDrawable::Kind::Image) {
        Color c = d.color;
        const PictureAtlas::Picture* pic = pictures ? pictures->find(d.picture, log) : nullptr;
        // A button with no picture for its press look still answers the finger: darker while
        // pressed, greyed while it cannot be used.
        if (d.lookPictured) {
            // drawn as its own picture shows it
        } else if (d.pressLook == PressLook::Pressed) {
            c.r *= 0.78f;
            c.g *= 0.78f;
            c.b *= 0.78f;
        } else if (d.pressLook == PressLook::Disabled) {
            c.r *= 0.6f;
            c.g *= 0.6f;
            c.b *= 0.6f;
            c.a *= 0.7f;
        }
        // Without an atlas, a found picture or a texture for it, the element becomes a plain
        // rectangle in its own colour. Past this test pic is not null.
        const GLuint page = pic ? pictures->texture(*pic, log) : 0;
        if (!page) {
            use(white_, false);
            const vec2 p[4] = {{r.x, r.y},
                               {r.x + r.width, r.y},
                               {r.x + r.width, r.y + r.height},
                               {r.x, r.y + r.height}};
            quad(p, {0, 0}, {1, 1}, c);
            return;
        }
        use(page, false);
        if (!pic->sliced()) {
            const vec2 p[4] = {{r.x, r.y},
                               {r.x + r.width, r.y},
                               {r.x + r.width, r.y + r.height},
                               {r.x, r.y + r.height}};
            quad(p, pic->uv0, pic->uv1, c);
            return;
        }
        // Nine slices. Borders are in picture units and drawn at one pixel per unit; a rect
        // smaller than its borders shrinks them evenly so the corners never overlap.
        vec4 b = pic->border;  // left, bottom, right, top
        // The lower bound avoids dividing by zero when there are no borders. A width of 30 with
        // borders of 20 and 20 gives 0.75, so each is drawn 15 wide and the middle column has no
        // width.
        const float kx = std::min(1.0f, r.width / std::max(b.x + b.z, 0.001f));
        const float ky = std::min(1.0f, r.height / std::max(b.y + b.w, 0.001f));
        const float xs[4] = {r.x, r.x + b.x * kx, r.x + r.width - b.z * kx, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y * ky, r.y + r.height - b.w * ky, r.y + r.height};
        const vec2 uvSpan = pic->uv1 - pic->uv0;
        // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole
        // source: a border of 20 in a picture 100 wide takes a fifth of the uv span.
        const float us[4] = {pic->uv0.x, pic->uv0.x + uvSpan.x * b.x / pic->size.x,
                             pic->uv1.x - uvSpan.x * b.z / pic->size.x, pic->uv1.x};
        // v runs down the atlas: the top of the picture is uv0.y.
        const float vs[4] = {pic->uv1.y, pic->uv1.y - uvSpan.y * b.y / pic->size.y,
                             pic->uv0.y + uvSpan.y * b.w / pic->size.y, pic->uv0.y};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                const vec2 p[4] = {{xs[ix], ys[iy]},
                                   {xs[ix + 1], ys[iy]},
                                   {xs[ix + 1], ys[iy + 1]},
                                   {xs[ix], ys[iy + 1]}};
                // ys climbs from the bottom while quad wants the top left of the source first, so
                // the upper v is the one at iy + 1.
                quad(p, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]}, c);
            }
        return;
    }

    if (!font || !font->loaded() || d.lines.empty() || d.fontSize <= 0) return;
    const float lh = d.lineHeight > 0 ? d.lineHeight : font->lineHeight(d.fontSize);
    const float total = lh * float(d.lines.size());
    const int a = int(d.alignment);
    // The alignment counts row by row, three to a row: 5 gives row 1 and column 2, middle right.
    const int vRow = a / 3;  // 0 upper, 1 middle, 2 lower
    const int hCol = a % 3;  // 0 left, 1 centre, 2 right
    // Top edge of the text block. In a rect from 0 to 100 with two lines of 20, it is 100 for
    // upper, 70 for middle and 40 for lower.
    float top = r.y + r.height;
    if (vRow == 1) top = r.y + r.height * 0.5f + total * 0.5f;
    if (vRow == 2) top = r.y + total;
    // The glyphs sit in the middle of each line's box: half the extra spacing above.
    const float natural = font->lineHeight(d.fontSize);
    // With a line height of 30, a natural height of 20 and a font ascent of 15, the baseline lies
    // 20 below the line's top.
    const float ascent = font->ascent(d.fontSize) + (lh - natural) * 0.5f;
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const std::string& line = d.lines[i];
        const float w = font->width(line, d.fontSize);
        float x = r.x;
        if (hCol == 1) x = r.x + (r.width - w) * 0.5f;
        if (hCol == 2) x = r.x + r.width - w;
        const float baseline = top - float(i) * lh - ascent;
        // Centring can leave the pen between pixels; rounding starts each line on a whole one,
        // before any rotation.
        textLine(line, {std::round(x), std::round(baseline)}, d.fontSize, d.color, *font);
    }
}

}  // namespace tf
