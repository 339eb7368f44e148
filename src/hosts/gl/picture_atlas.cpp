/*
 * Reads a picture atlas from disk, holds its pages as GL textures and finds pictures by name.
 * decode turns the description and the wanted page images into a Decoded without touching GL,
 * adopt takes that over and uploads it, and load runs one after the other. Drawing code then asks
 * find for a picture and texture for its page, which is decoded on the spot if it has no texture.
 * Each use stamps the page with frame_; endFrame advances that count and drops textures idle too
 * long, but keeps their page's description so that they can come back.
 */
#include "hosts/gl/picture_atlas.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/log.h"

namespace tf {

PictureAtlas::~PictureAtlas() {
    release();
}

void PictureAtlas::release() {
    for (Page& page : pages_)
        if (page.texture) glDeleteTextures(1, &page.texture);
    pages_.clear();
}

// A uiScale of 1 gives atlas_1x.json if it exists, 1.5 gives atlas.json. That last name is
// returned unchecked; decode reports it when it cannot be opened.
std::string PictureAtlas::fileFor(const std::string& folder, float uiScale) {
    const std::string small = folder + "/atlas_1x.json";
    if (uiScale <= 1 && std::filesystem::exists(small)) return small;
    return folder + "/atlas.json";
}

namespace {

// A page's pixels, checked against the size its description gives (the pictures' places
// were worked out for that size).
PictureAtlas::Pixels decodePage(const PictureAtlas::PageFile& page, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, which is the layout upload hands to GL; n only
    // receives the file's own channel count.
    PictureAtlas::Pixels data{stbi_load(page.png.c_str(), &w, &h, &n, 4), stbi_image_free};
    if (!data) {
        error = page.png + ": cannot read the atlas image (" + stbi_failure_reason() + ")";
    } else if (w != page.width || h != page.height) {
        error = page.png + ": " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, not the " + std::to_string(page.width) + " x " +
                std::to_string(page.height) + " of its description";
        data.reset();
    }
    return data;
}

}  // namespace

PictureAtlas::Decoded PictureAtlas::decode(const std::string& folder, float uiScale,
                                           const std::vector<std::string>& wanted) {
    Decoded d;
    d.file = fileFor(folder, uiScale);
    const std::string& jsonPath = d.file;
    // Cuts the five characters of ".json": "FOLDER/atlas_1x.json" leaves "FOLDER/atlas_1x", to
    // which a single-page atlas adds ".png".
    const std::string prefix = jsonPath.substr(0, jsonPath.size() - 5);
    const std::string dir = std::filesystem::path(jsonPath).parent_path().string();
    std::ifstream in(jsonPath);
    if (!in) {
        d.error = jsonPath + ": cannot read the picture atlas";
        return d;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which the test below turns
    // into an error.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const bool paged = j.is_object() && j.contains("pages");
    // Two layouts pass: a non-empty "pages" array, or one page's "width" and "height" at the top.
    // Each key is confirmed before j[...] reads it, since that operator would insert a missing
    // one.
    if (j.is_discarded() || !j.is_object() || !j.contains("pictures") ||
        !j["pictures"].is_object() ||
        (paged ? !j["pages"].is_array() || j["pages"].empty()
               : !j.contains("width") || !j.contains("height"))) {
        d.error = jsonPath + ": not a picture atlas description";
        return d;
    }
    // The file comes from the build, but a hand-edited or truncated one must not stop the
    // game: any value of the wrong kind fails the load with one message.
    try {
        if (paged) {
            for (const auto& page : j["pages"])
                d.pages.push_back({dir + "/" + page.at("file").get<std::string>(),
                                   page.at("width").get<int>(), page.at("height").get<int>()});
        } else {
            // One page beside the description, of the size it gives.
            d.pages.push_back({prefix + ".png", j["width"].get<int>(), j["height"].get<int>()});
        }
        // The pages must be listed by now: readPictures checks page numbers against them and
        // divides by their sizes.
        readPictures(j, d.pages, d.pictures);
        d.scale = j.value("scale", 1.0f) >= 2 ? 2.0f : 1.0f;
    } catch (const std::exception& e) {  // the json's own, or a page out of range
        d.error = jsonPath + ": " + e.what();
        d.pictures.clear();
        d.pages.clear();
        return d;
    }
    // An empty `wanted` marks every page. Otherwise all start unmarked: with three pages and one
    // wanted picture on page 2, only the last is set. Unknown names are passed over.
    std::vector<bool> want(d.pages.size(), wanted.empty());
    for (const std::string& name : wanted)
        if (auto it = d.pictures.find(name); it != d.pictures.end())
            want[size_t(it->second.page)] = true;
    if (std::find(want.begin(), want.end(), true) == want.end()) want[0] = true;
    for (size_t i = 0; i < d.pages.size(); ++i) {
        // Every page gets a slot, decoded or not, because adopt pairs pixels[i] with pages[i].
        d.pixels.emplace_back(nullptr, stbi_image_free);
        if (!want[i]) continue;
        d.pixels.back() = decodePage(d.pages[i], d.error);
        if (!d.pixels.back()) {
            d.pictures.clear();
            d.pixels.clear();
            return d;
        }
    }
    return d;
}

bool PictureAtlas::load(const std::string& folder, std::string& error, float uiScale) {
    return adopt(decode(folder, uiScale), error);
}

// Refuses a failed Decoded before changing anything. On success the old map dies with `d`, so
// Picture pointers that find gave out earlier are no longer valid.
bool PictureAtlas::adopt(Decoded d, std::string& error) {
    if (!d.error.empty() || d.pages.empty()) {
        error = d.error.empty() ? d.file + ": nothing decoded" : d.error;
        return false;
    }
    pictures_.swap(d.pictures);
    release();
    scale_ = d.scale;
    for (size_t i = 0; i < d.pages.size(); ++i) {
        Page page;
        page.file = std::move(d.pages[i]);
        if (i < d.pixels.size() && d.pixels[i]) {
            page.texture = upload(d.pixels[i].get(), page.file.width, page.file.height);
            // Counts as a use. Left at 0 with frame_ at 1000, the page would lose its texture at
            // the next endFrame.
            page.lastUse = frame_;
            // Freed page by page, so the decoded copies don't all wait for the last upload.
            d.pixels[i].reset();
        }
        pages_.push_back(std::move(page));
    }
    return true;
}

GLuint PictureAtlas::texture(const Picture& picture, Log* log) {
    if (picture.page < 0 || size_t(picture.page) >= pages_.size()) return 0;
    Page& page = pages_[size_t(picture.page)];
    if (!page.texture && !page.failed) {
        std::string error;
        if (Pixels pixels = decodePage(page.file, error)) {
            // upload leaves its own texture bound, so the caller's is noted first and put back
            // after.
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            page.texture = upload(pixels.get(), page.file.width, page.file.height);
            glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        } else {
            // Not tried again: a missing file stays missing, and reading it each frame would
            // stall every one of them.
            page.failed = true;
            if (log)
                log->host("interface: " + error + "; its pictures are drawn as plain rectangles");
        }
    }
    // Idleness is measured from this stamp. Callers should ask again each frame instead of keeping
    // the id, which endFrame may delete.
    page.lastUse = frame_;
    return page.texture;
}

void PictureAtlas::endFrame() {
    ++frame_;
    for (Page& page : pages_)
        if (page.texture && frame_ - page.lastUse > uint64_t(kIdleFrames)) {
            glDeleteTextures(1, &page.texture);
            // Zero makes texture() decode the page again at its next use.
            page.texture = 0;
        }
}

size_t PictureAtlas::pagesUploaded() const {
    return size_t(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

void PictureAtlas::readPictures(const nlohmann::json& j, const std::vector<PageFile>& pages,
                                std::map<std::string, Picture, std::less<>>& out) {
    const float scale = j.value("scale", 1.0f);
    for (auto& [name, p] : j["pictures"].items()) {
        const auto& r = p.value("rect", nlohmann::json::array());
        // An entry without a four-element rect is skipped, while a value of the wrong type throws
        // and fails the whole load.
        if (!r.is_array() || r.size() != 4) continue;
        Picture pic;
        pic.page = p.value("page", 0);
        // Checked before pages is indexed below; decode catches the exception and reports its
        // text.
        if (pic.page < 0 || size_t(pic.page) >= pages.size())
            throw std::out_of_range("picture \"" + name + "\" is on page " +
                                    std::to_string(pic.page) + ", which the atlas does not have");
        const float aw = float(pages[size_t(pic.page)].width);
        const float ah = float(pages[size_t(pic.page)].height);
        const float x = r[0].get<float>(), y = r[1].get<float>();
        const float pw = r[2].get<float>(), ph = r[3].get<float>();
        // On a 512 x 256 page at scale 2, the rect 128, 64, 64, 32 gives uv0 (0.25, 0.25), uv1
        // (0.375, 0.375) and a size of 32 x 16 units.
        pic.uv0 = {x / aw, y / ah};
        pic.uv1 = {(x + pw) / aw, (y + ph) / ah};
        pic.size = {pw / scale, ph / scale};
        // Not divided by scale, unlike the rect: borders are already in the picture's units.
        if (auto b = p.find("border"); b != p.end() && b->is_array() && b->size() == 4)
            pic.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                          (*b)[3].get<float>()};
        out[name] = pic;
    }
}

GLuint PictureAtlas::upload(const unsigned char* data, int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    // No mipmaps: interface pictures are drawn near the size they were rasterised at (twice
    // their own), where a chain of smaller copies would only cost a third more memory.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL repeats textures by default, which would blend the opposite edge into pictures at the
    // page's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

const PictureAtlas::Picture* PictureAtlas::find(std::string_view name, Log* log) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return &it->second;
    // insert reports true only for a name not seen before. A miss without a log isn't recorded, so
    // a later call that has one still reports it.
    if (log && !name.empty() && missing_.insert(std::string(name)).second)
        log->host("interface: no picture named \"" + std::string(name) +
                  "\" in assets/pictures; drawn as a plain rectangle");
    return nullptr;
}

}  // namespace tf
