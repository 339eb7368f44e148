#include "hosts/gl/font_atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tf {

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    if (pack_) stbtt_PackEnd(pack_.get());
}

bool FontAtlas::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the font";
        return false;
    }
    // Read at its own size: grown byte by byte, the buffer would end at the next power of two
    // (1 MB for a 700 KB font), kept for the run.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(length > 0 ? size_t(length) : 0);
    if (!data.empty()) in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (!in) data.clear();
    if (data.empty() ||
        !stbtt_InitFont(&info_, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = path + ": not a TrueType font";
        return false;
    }
    fontData_ = std::move(data);
    // The font info points into the data; it moved with the vector's buffer.
    stbtt_InitFont(&info_, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    emScale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);

    pack_ = std::make_unique<stbtt_pack_context>();
    startAtlas();
    if (!pack_) {
        error = path + ": cannot start the glyph atlas";
        fontData_.clear();
        return false;
    }
    ++version_;
    return true;
}

void FontAtlas::startAtlas() {
    rows_ = kMinRows;
    pixels_.assign(size_t(kAtlasSize) * size_t(rows_), 0);
    // The packer is told of the whole square but given no pixels (it would clear them all);
    // they are attached once a bake's rectangles are placed and the rows they reach are kept.
    if (!stbtt_PackBegin(pack_.get(), nullptr, kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        pack_.reset();
        return;
    }
    stbtt_PackSetOversampling(pack_.get(), 1, 1);
    pack_->pixels = pixels_.data();
    changedFrom_ = 0;
    changedTo_ = rows_;
}

bool FontAtlas::pack(stbtt_pack_range* ranges, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += ranges[i].num_chars;
    std::vector<stbrp_rect> rects(static_cast<size_t>(total));
    const int n = stbtt_PackFontRangesGatherRects(pack_.get(), &info_, ranges, count, rects.data());
    stbtt_PackFontRangesPackRects(pack_.get(), rects.data(), n);
    int top = kAtlasSize, bottom = 0;
    for (int i = 0; i < n; ++i)
        if (rects[size_t(i)].was_packed) {
            top = std::min(top, int(rects[size_t(i)].y));
            bottom = std::max(bottom, rects[size_t(i)].y + rects[size_t(i)].h);
        }
    if (bottom > top) {
        changedFrom_ = changedTo_ > changedFrom_ ? std::min(changedFrom_, top) : top;
        changedTo_ = std::max(changedTo_, bottom);
    }
    if (bottom > rows_) {
        while (rows_ < bottom) rows_ *= 2;
        rows_ = std::min(rows_, kAtlasSize);
        pixels_.resize(size_t(kAtlasSize) * size_t(rows_), 0);
        pack_->pixels = pixels_.data();
    }
    return stbtt_PackFontRangesRenderIntoRects(pack_.get(), &info_, ranges, count, rects.data()) !=
           0;
}

float FontAtlas::advance(uint32_t cp, float scale) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_, int(cp), &adv, &lsb);
    return float(adv) * scale;
}

float FontAtlas::width(std::string_view s, float size) const {
    if (!loaded()) return ApproximateTextMetrics().width(s, size);
    const float scale = emScale_ * size;
    float w = 0;
    for (size_t i = 0; i < s.size();) w += advance(nextCodePoint(s, i), scale);
    return w;
}

float FontAtlas::lineHeight(float size) const {
    if (!loaded()) return ApproximateTextMetrics().lineHeight(size);
    return float(ascent_ - descent_ + lineGap_) * emScale_ * size;
}

float FontAtlas::ascent(float size) const {
    return float(ascent_) * emScale_ * size;
}

float FontAtlas::descent(float size) const {
    return float(descent_) * emScale_ * size;
}

const stbtt_packedchar* FontAtlas::baked(int px, uint32_t cp) const {
    auto size = sizes_.find(std::clamp(px, kMinBakedSize, kMaxBakedSize));
    if (size == sizes_.end()) return nullptr;
    auto g = size->second.glyphs.find(cp);
    return g != size->second.glyphs.end() ? &g->second : nullptr;
}

void FontAtlas::bake(int px, std::vector<int> wanted) {
    px = std::clamp(px, kMinBakedSize, kMaxBakedSize);
    if (!pack_) return;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // A code point the font lacks is drawn as nothing, not as its missing-glyph box: it is
    // kept with an empty rectangle, so it is not looked for again.
    std::erase_if(wanted, [&](int cp) {
        if (stbtt_FindGlyphIndex(&info_, cp) != 0) return false;
        sizes_[px].glyphs[uint32_t(cp)] = stbtt_packedchar{};
        return true;
    });
    if (wanted.empty()) return;

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<stbtt_packedchar> glyphs(wanted.size());
        stbtt_pack_range range = {};
        range.font_size = STBTT_POINT_SIZE(float(px));
        range.array_of_unicode_codepoints = wanted.data();
        range.num_chars = int(wanted.size());
        range.chardata_for_range = glyphs.data();
        if (pack(&range, 1)) {
            ++version_;
            BakedSize& b = sizes_[px];
            for (size_t i = 0; i < wanted.size(); ++i) b.glyphs[uint32_t(wanted[i])] = glyphs[i];
            return;
        }
        // The atlas is full: start it afresh with only these glyphs. Quads handed out earlier
        // are redrawn from the new atlas next frame, since every frame asks again.
        stbtt_PackEnd(pack_.get());
        sizes_.clear();
        startAtlas();
        if (!pack_) return;
        ++version_;
    }
}

void FontAtlas::prepare(std::string_view s, float size) {
    if (!loaded()) return;
    // Nothing is gathered while every glyph of the line is there: the common case, each frame.
    const int px = int(std::lround(size));
    std::vector<int> wanted;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = nextCodePoint(s, i);
        if (!baked(px, cp)) wanted.push_back(int(cp));
    }
    if (!wanted.empty()) bake(px, std::move(wanted));
}

bool FontAtlas::glyph(uint32_t cp, float size, float& penX, Quad& out) {
    if (!loaded()) return false;
    const float scale = emScale_ * size;
    const float adv = advance(cp, scale);
    const int px = int(std::lround(size));
    const stbtt_packedchar* pc = baked(px, cp);
    if (!pc) {
        bake(px, {int(cp)});
        pc = baked(px, cp);
    }
    if (!pc || pc->x1 <= pc->x0) {
        penX += adv;
        return false;
    }
    // The bitmap was baked at a whole size; scaling its quad to the exact size keeps the
    // drawn width equal to the measured one.
    const float k = size / float(std::clamp(px, kMinBakedSize, kMaxBakedSize));
    const float invW = 1.0f / float(kAtlasSize), invH = 1.0f / float(rows_);
    out.x0 = penX + pc->xoff * k;
    out.y0 = pc->yoff * k;
    out.x1 = penX + pc->xoff2 * k;
    out.y1 = pc->yoff2 * k;
    out.u0 = float(pc->x0) * invW;
    out.v0 = float(pc->y0) * invH;
    out.u1 = float(pc->x1) * invW;
    out.v1 = float(pc->y1) * invH;
    penX += adv;
    return true;
}

uint32_t FontAtlas::nextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
    const uint8_t c = byte(i);
    int extra = 0;
    uint32_t cp = c;
    if (c >= 0xF0) {
        extra = 3;
        cp = c & 0x07u;
    } else if (c >= 0xE0) {
        extra = 2;
        cp = c & 0x0Fu;
    } else if (c >= 0xC0) {
        extra = 1;
        cp = c & 0x1Fu;
    } else if (c >= 0x80) {
        ++i;  // a stray continuation byte
        return 0xFFFD;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        const uint8_t n = byte(i);
        if ((n & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (n & 0x3Fu);
        ++i;
    }
    return cp;
}

}  // namespace tf
