// Packs the rasterised interface pictures into one atlas for the desktop and web hosts.
//
//   tf_pack_pictures OUT_PREFIX SCALE [SVG PNG]...
//
// writes OUT_PREFIX.png and OUT_PREFIX.json:
//   {"width": W, "height": H, "scale": SCALE,
//    "pictures": {"NAME": {"rect": [x, y, w, h], "border": [l, b, r, t]}}}
// with rects in atlas pixels (origin top left) and borders in the picture's own SVG units.
// A picture is nine-sliced when its SVG root carries data-nine-slice="left bottom right top".
//
// Each picture is padded, with its edge pixels repeated into the padding, so that filtering
// never pulls in a neighbour's colours.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPad = 4;
// The longest side the atlas may have.
constexpr int kMaxSize = 8192;

struct Picture {
    std::string name;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::vector<float> border;  // empty: not sliced
    int x = 0, y = 0;
};

bool readSlice(const std::string& svgPath, std::vector<float>& out, std::string& error) {
    std::ifstream in(svgPath);
    if (!in) {
        error = svgPath + ": cannot read";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const size_t at = text.find("data-nine-slice=\"");
    if (at == std::string::npos) return true;
    const size_t from = at + std::strlen("data-nine-slice=\"");
    const size_t to = text.find('"', from);
    std::istringstream values(text.substr(from, to == std::string::npos ? 0 : to - from));
    float v;
    while (values >> v) out.push_back(v);
    if (out.size() != 4) {
        error = svgPath + ": data-nine-slice needs four numbers: left bottom right top";
        return false;
    }
    return true;
}

// Packs into a strip `width` wide and at most kMaxSize tall; the height used, rounded up to a
// multiple of 4, or 0 when the pictures do not fit.
int pack(std::vector<Picture>& pics, int width) {
    std::vector<stbrp_rect> rects(pics.size());
    for (size_t i = 0; i < pics.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = pics[i].w + 2 * kPad;
        rects[i].h = pics[i].h + 2 * kPad;
    }
    stbrp_context ctx;
    std::vector<stbrp_node> nodes(size_t(width) * 2);
    stbrp_init_target(&ctx, width, kMaxSize, nodes.data(), int(nodes.size()));
    if (!rects.empty() && !stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) return 0;
    int height = 4;
    for (auto& r : rects) {
        pics[size_t(r.id)].x = r.x + kPad;
        pics[size_t(r.id)].y = r.y + kPad;
        height = std::max(height, r.y + r.h);
    }
    return (height + 3) / 4 * 4;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: tf_pack_pictures OUT_PREFIX SCALE [SVG PNG]...\n");
        return 2;
    }
    const std::string out = argv[1];
    const float scale = std::stof(argv[2]);
    std::vector<Picture> pics;
    for (int i = 3; i + 1 < argc; i += 2) {
        Picture p;
        p.name = std::filesystem::path(argv[i]).stem().string();
        std::string error;
        if (!readSlice(argv[i], p.border, error)) {
            std::fprintf(stderr, "tf_pack_pictures: %s\n", error.c_str());
            return 1;
        }
        int n = 0;
        unsigned char* data = stbi_load(argv[i + 1], &p.w, &p.h, &n, 4);
        if (!data) {
            std::fprintf(stderr, "tf_pack_pictures: %s: %s\n", argv[i + 1], stbi_failure_reason());
            return 1;
        }
        p.rgba.assign(data, data + size_t(p.w) * size_t(p.h) * 4);
        stbi_image_free(data);
        pics.push_back(std::move(p));
    }
    // Tall pictures first packs tighter.
    std::sort(pics.begin(), pics.end(), [](const Picture& a, const Picture& b) {
        return a.h != b.h ? a.h > b.h : a.name < b.name;
    });

    // The atlas is decoded and uploaded whole, so its every pixel costs memory in the window:
    // of the widths that fit, the one whose strip has the least area, packed to the height its
    // pictures use (not a power-of-two square, which left more than half of it empty).
    int width = 0, height = 0;
    for (int w = 256; w <= kMaxSize; w *= 2) {
        const int h = pack(pics, w);
        if (h > 0 && (width == 0 || int64_t(w) * h < int64_t(width) * height)) {
            width = w;
            height = h;
        }
    }
    if (width == 0) {
        std::fprintf(stderr, "tf_pack_pictures: the pictures do not fit an %d atlas\n", kMaxSize);
        return 1;
    }
    pack(pics, width);  // the chosen layout again

    std::vector<unsigned char> atlas(size_t(width) * size_t(height) * 4, 0);
    nlohmann::json index = {{"width", width}, {"height", height}, {"scale", scale}};
    index["pictures"] = nlohmann::json::object();
    for (const Picture& p : pics) {
        for (int y = -kPad; y < p.h + kPad; ++y)
            for (int x = -kPad; x < p.w + kPad; ++x) {
                const int sx = std::clamp(x, 0, p.w - 1), sy = std::clamp(y, 0, p.h - 1);
                std::memcpy(&atlas[(size_t(p.y + y) * size_t(width) + size_t(p.x + x)) * 4],
                            &p.rgba[(size_t(sy) * size_t(p.w) + size_t(sx)) * 4], 4);
            }
        nlohmann::json entry = {{"rect", {p.x, p.y, p.w, p.h}}};
        if (!p.border.empty()) entry["border"] = p.border;
        index["pictures"][p.name] = entry;
    }
    if (!stbi_write_png((out + ".png").c_str(), width, height, 4, atlas.data(), width * 4)) {
        std::fprintf(stderr, "tf_pack_pictures: cannot write %s.png\n", out.c_str());
        return 1;
    }
    std::ofstream json(out + ".json");
    json << index.dump(1) << "\n";
    return json ? 0 : 1;
}
