// The glyph atlas keeps only the rows its baked glyphs reach, growing by powers of two: glyphs
// baked before a growth keep their pixels and places, every glyph's quad points at its own
// pixels, only the glyphs a text writes are baked, and a full atlas starts again with the
// glyphs that did not fit.
#include "hosts/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tf {
namespace {

const std::string kFont =
    (std::filesystem::path(TF_BINARY).parent_path() / "built_assets" / "fonts" / "game_font.ttf")
        .string();

// The coverage inside a glyph quad's texels, and whether the quad lies inside the atlas.
struct Texels {
    long coverage = 0;
    bool inside = false;
};

Texels texelsOf(const FontAtlas& font, const FontAtlas::Quad& q) {
    const int x0 = int(q.u0 * float(font.width())), x1 = int(q.u1 * float(font.width()));
    const int y0 = int(q.v0 * float(font.height())), y1 = int(q.v1 * float(font.height()));
    Texels t;
    t.inside =
        x0 >= 0 && y0 >= 0 && x1 <= font.width() && y1 <= font.height() && x1 > x0 && y1 > y0;
    if (!t.inside) return t;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) t.coverage += font.pixels()[size_t(y * font.width() + x)];
    return t;
}

FontAtlas::Quad glyphAt(FontAtlas& font, uint32_t cp, float size) {
    float pen = 0;
    FontAtlas::Quad q{};
    EXPECT_TRUE(font.glyph(cp, size, pen, q)) << "size " << size;
    return q;
}

TEST(FontAtlas, KeepsOnlyTheRowsItsSizesReachAndGlyphsKeepTheirPixelsAsItGrows) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(kFont, error)) << error;
    EXPECT_EQ(font.height(), FontAtlas::kMinRows);

    const FontAtlas::Quad small = glyphAt(font, 'A', 18);
    const Texels before = texelsOf(font, small);
    ASSERT_TRUE(before.inside);
    EXPECT_GT(before.coverage, 0);
    const int rowsForSmall = font.height();
    EXPECT_LE(rowsForSmall, 512) << "one small size needs a few hundred rows at most";

    // Larger sizes push the rows down; each step is a power of two and the buffer matches.
    int rows = rowsForSmall;
    for (float size : {48.f, 72.f, 96.f}) {
        font.prepare("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", size);
        const FontAtlas::Quad q = glyphAt(font, 'W', size);
        EXPECT_GE(font.height(), rows);
        rows = font.height();
        EXPECT_EQ(rows & (rows - 1), 0) << rows;
        EXPECT_EQ(font.pixels().size(), size_t(font.width()) * size_t(rows));
        const Texels t = texelsOf(font, q);
        EXPECT_TRUE(t.inside) << size;
        EXPECT_GT(t.coverage, 0) << size;
    }
    EXPECT_GT(rows, rowsForSmall);
    // The small glyph's quad, asked again, points at the same pixels in the taller atlas.
    const Texels after = texelsOf(font, glyphAt(font, 'A', 18));
    EXPECT_TRUE(after.inside);
    EXPECT_EQ(after.coverage, before.coverage);
}

TEST(FontAtlas, AFullAtlasStartsAgainWithTheSizeThatDidNotFit) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(kFont, error)) << error;
    int tallest = 0;
    bool restarted = false;
    float size = float(FontAtlas::kMaxBakedSize);
    std::string letters;  // what a screen of text might write at each size
    for (char c = '!'; c <= '~'; ++c) letters += c;
    for (; size >= 40 && !restarted; size -= 1) {
        font.prepare(letters, size);
        glyphAt(font, 'M', size);
        restarted = font.height() < tallest;
        tallest = std::max(tallest, font.height());
    }
    ASSERT_TRUE(restarted) << "the largest sizes never filled the atlas";
    EXPECT_EQ(tallest, FontAtlas::kAtlasSize);
    // The size that did not fit is in the new atlas, drawn from its own pixels.
    const Texels t = texelsOf(font, glyphAt(font, 'M', size + 1));
    EXPECT_TRUE(t.inside);
    EXPECT_GT(t.coverage, 0);
}

// A size is baked for the letters written at it, not the whole alphabet: a text animated
// through many sizes fills a few rows; a letter asked at a baked size later joins it, and the
// upload band covers just the new glyphs.
TEST(FontAtlas, BakesOnlyTheLettersWrittenAndReportsTheRowsThatChanged) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(kFont, error)) << error;
    font.takeChanges();
    for (float size = 20; size <= 60; size += 1) font.prepare("x2", size);
    EXPECT_LE(font.height(), 256) << "41 sizes of two glyphs fit a few rows";
    const auto [from, to] = font.changedRows();
    EXPECT_LT(from, to);

    font.takeChanges();
    const uint64_t version = font.version();
    font.prepare("x2", 40);  // already baked: nothing changes
    EXPECT_EQ(font.version(), version);
    EXPECT_EQ(font.changedRows().first, font.changedRows().second);
    const Texels q = texelsOf(font, glyphAt(font, 'Q', 40));  // joins the size
    EXPECT_TRUE(q.inside);
    EXPECT_GT(q.coverage, 0);
    EXPECT_GT(font.version(), version);
    const auto [qFrom, qTo] = font.changedRows();
    EXPECT_LT(qFrom, qTo);
    EXPECT_LE(qTo - qFrom, 64) << "the band of one new glyph";

    // A code point the font lacks is drawn as nothing, without baking its missing-glyph box.
    float pen = 0;
    FontAtlas::Quad none{};
    EXPECT_FALSE(font.glyph(0x10FFFD, 40, pen, none));
    EXPECT_GT(pen, 0) << "the pen still moves on";
}

}  // namespace
}  // namespace tf
