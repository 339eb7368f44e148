// The interface font: a TrueType file rasterised with stb_truetype into one glyph atlas, per
// pixel size the interface asks for the glyphs it writes at that size (baked on first use:
// glyphs baked at the size they are shown are crisper than scaled ones, and a text that grows
// or shrinks in an animation passes through many sizes, each needing only its own letters).
// It is also the game's TextMetrics, so best fit measures what is drawn.
//
// Sizes are em sizes in pixels, as the interface's font sizes are.
//
// Glyphs are placed on a kAtlasSize square, filled from the top down, but only the rows in
// use are kept (in memory and in the texture): the rows grow by powers of two as sizes are
// baked. An interface at a phone's size fills a few hundred rows, and a full square would
// cost 4 MB here and 4 MB more in the driver for nothing.
#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/text_metrics.h"

namespace tf {

class FontAtlas : public TextMetrics {
  public:
    static constexpr int kAtlasSize = 2048;
    static constexpr int kMinRows = 128;
    static constexpr int kMinBakedSize = 6;
    static constexpr int kMaxBakedSize = 160;

    struct Quad {
        float x0, y0, x1, y1;  // pixels from the pen, y down from the baseline
        float u0, v0, u1, v1;
    };

    FontAtlas();
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool load(const std::string& path, std::string& error);
    bool loaded() const { return !fontData_.empty(); }

    // TextMetrics, at any size (no rounding: layout and drawing agree).
    float width(std::string_view utf8, float size) const override;
    float lineHeight(float size) const override;
    float ascent(float size) const;
    float descent(float size) const;  // negative: below the baseline

    // Bakes the glyphs of a text drawn at `size` that are not baked yet, all in one go (one
    // change of the atlas for a whole line).
    void prepare(std::string_view utf8, float size);
    // The glyph quad of a code point drawn at `size`, and the pen's advance. Bakes the glyph
    // on first use. False for a code point the font lacks (drawn as nothing, advance kept).
    bool glyph(uint32_t codePoint, float size, float& penX, Quad& out);

    // The atlas pixels (one byte of coverage each, width() by height(): the rows in use) and a
    // counter that grows when they change. changedRows() is the band of rows changed since
    // takeChanges() was last called ([first, end), empty when none), so an upload can send
    // only the new glyphs' rows.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int width() const { return kAtlasSize; }
    int height() const { return rows_; }
    uint64_t version() const { return version_; }
    std::pair<int, int> changedRows() const { return {changedFrom_, changedTo_}; }
    void takeChanges() { changedFrom_ = changedTo_ = 0; }

    static uint32_t nextCodePoint(std::string_view s, size_t& i);

  private:
    struct BakedSize {
        // The code points met at this size; one the font lacks has an empty rectangle.
        std::map<uint32_t, stbtt_packedchar> glyphs;
    };
    // The glyph of a code point at a (clamped) pixel size, none when it was never met there.
    const stbtt_packedchar* baked(int pixelSize, uint32_t codePoint) const;
    // Bakes the code points of `wanted` (not yet met at `pixelSize`) in one go.
    void bake(int pixelSize, std::vector<int> wanted);
    bool pack(stbtt_pack_range* ranges, int count);
    void startAtlas();
    float advance(uint32_t codePoint, float scale) const;

    std::vector<uint8_t> fontData_;
    stbtt_fontinfo info_{};
    std::unique_ptr<stbtt_pack_context> pack_;
    std::vector<uint8_t> pixels_;
    int rows_ = 0;
    std::map<int, BakedSize> sizes_;
    uint64_t version_ = 1;
    int changedFrom_ = 0, changedTo_ = 0;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float emScale_ = 1;  // font units to pixels for an em of one pixel
};

}  // namespace tf
