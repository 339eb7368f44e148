// Packs the rasterised interface pictures into an atlas of one or two pages for the desktop and
// web hosts.
//
//   tf_pack_pictures OUT_PREFIX SCALE [--menu FILE]... [--level FILE]... [SVG PNG]...
//
// writes OUT_PREFIX.json and one picture per page, OUT_PREFIX.png and OUT_PREFIX_menu.png:
//   {"scale": SCALE,
//    "pages": [{"file": "atlas.png", "width": W, "height": H}, ...],
//    "pictures": {"NAME": {"page": 0, "rect": [x, y, w, h], "border": [l, b, r, t]}}}
// with rects in the page's pixels (origin top left) and borders in the picture's own SVG units.
// A picture is nine-sliced when its SVG root carries data-nine-slice="left bottom right top".
//
// The pages split the pictures by where they are used, because a window uploads a page only
// when it draws from it: pictures that a --menu file names and no --level file does go on the
// second page, everything else on the first. A level then holds only the first page (its
// interface, the pause and results screens, the hosts' own pictures), and the menu's large
// vehicle, upgrade and help pictures stay on disk until the menu shows them. A file names a
// picture when any of its strings is the picture's name. Without --menu there is one page.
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
#include <set>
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

// Every string in a scene or template file, at any depth.
bool collectStrings(const std::string& path, std::set<std::string>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not JSON";
        return false;
    }
    std::vector<const nlohmann::json*> todo{&j};
    while (!todo.empty()) {
        const nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_string())
            out.insert(v->get<std::string>());
        else if (v->is_structured())
            for (const auto& child : *v) todo.push_back(&child);
    }
    return true;
}

// Packs `pics` into one page and writes its picture; its rects go into `index`.
bool writePage(std::vector<Picture>& pics, int page, const std::string& png,
               nlohmann::json& index) {
    // Tall pictures first packs tighter.
    std::sort(pics.begin(), pics.end(), [](const Picture& a, const Picture& b) {
        return a.h != b.h ? a.h > b.h : a.name < b.name;
    });

    // A page is decoded and uploaded whole, so its every pixel costs memory in the window:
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
        return false;
    }
    pack(pics, width);  // the chosen layout again

    std::vector<unsigned char> atlas(size_t(width) * size_t(height) * 4, 0);
    for (const Picture& p : pics) {
        for (int y = -kPad; y < p.h + kPad; ++y)
            for (int x = -kPad; x < p.w + kPad; ++x) {
                const int sx = std::clamp(x, 0, p.w - 1), sy = std::clamp(y, 0, p.h - 1);
                std::memcpy(&atlas[(size_t(p.y + y) * size_t(width) + size_t(p.x + x)) * 4],
                            &p.rgba[(size_t(sy) * size_t(p.w) + size_t(sx)) * 4], 4);
            }
        nlohmann::json entry = {{"page", page}, {"rect", {p.x, p.y, p.w, p.h}}};
        if (!p.border.empty()) entry["border"] = p.border;
        index["pictures"][p.name] = entry;
    }
    if (!stbi_write_png(png.c_str(), width, height, 4, atlas.data(), width * 4)) {
        std::fprintf(stderr, "tf_pack_pictures: cannot write %s\n", png.c_str());
        return false;
    }
    index["pages"].push_back({{"file", std::filesystem::path(png).filename().string()},
                              {"width", width},
                              {"height", height}});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: tf_pack_pictures OUT_PREFIX SCALE [--menu FILE]... [--level FILE]... "
                     "[SVG PNG]...\n");
        return 2;
    }
    const std::string out = argv[1];
    const float scale = std::stof(argv[2]);
    std::set<std::string> menuNames, levelNames;
    bool paged = false;
    int i = 3;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        std::string error;
        const bool menu = std::strcmp(argv[i], "--menu") == 0;
        if (!menu && std::strcmp(argv[i], "--level") != 0) {
            std::fprintf(stderr, "tf_pack_pictures: unknown option %s\n", argv[i]);
            return 2;
        }
        paged = paged || menu;
        if (!collectStrings(argv[i + 1], menu ? menuNames : levelNames, error)) {
            std::fprintf(stderr, "tf_pack_pictures: %s\n", error.c_str());
            return 1;
        }
    }
    if ((argc - i) % 2 != 0) {
        std::fprintf(stderr, "tf_pack_pictures: pictures come in pairs: SVG PNG\n");
        return 2;
    }
    std::vector<Picture> pics, menuPics;
    for (; i + 1 < argc; i += 2) {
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
        const bool menuOnly = menuNames.count(p.name) && !levelNames.count(p.name);
        (menuOnly ? menuPics : pics).push_back(std::move(p));
    }
    nlohmann::json index = {{"scale", scale},
                            {"pages", nlohmann::json::array()},
                            {"pictures", nlohmann::json::object()}};
    if (!writePage(pics, 0, out + ".png", index)) return 1;
    if (paged && !menuPics.empty() && !writePage(menuPics, 1, out + "_menu.png", index)) return 1;
    std::ofstream json(out + ".json");
    json << index.dump(1) << "\n";
    return json ? 0 : 1;
}
