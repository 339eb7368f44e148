#include "hosts/gl/picture_atlas.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace tf {

PictureAtlas::~PictureAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::string PictureAtlas::fileFor(const std::string& folder, float uiScale) {
    const std::string small = folder + "/atlas_1x.json";
    if (uiScale <= 1 && std::filesystem::exists(small)) return small;
    return folder + "/atlas.json";
}

PictureAtlas::Decoded PictureAtlas::decode(const std::string& folder, float uiScale) {
    Decoded d;
    d.file = fileFor(folder, uiScale);
    const std::string& jsonPath = d.file;
    const std::string pngPath = jsonPath.substr(0, jsonPath.size() - 5) + ".png";
    std::ifstream in(jsonPath);
    if (!in) {
        d.error = jsonPath + ": cannot read the picture atlas";
        return d;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pictures") ||
        !j["pictures"].is_object() || !j.contains("width") || !j.contains("height")) {
        d.error = jsonPath + ": not a picture atlas description";
        return d;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(pngPath.c_str(), &w, &h, &n, 4);
    if (!data) {
        d.error = pngPath + ": cannot read the atlas image (" + stbi_failure_reason() + ")";
        return d;
    }
    d.rgba = {data, stbi_image_free};
    // The file comes from the build, but a hand-edited or truncated one must not stop the
    // game: any value of the wrong kind fails the load with one message.
    try {
        readPictures(j, float(w), float(h), d.pictures);
        d.scale = j.value("scale", 1.0f) >= 2 ? 2.0f : 1.0f;
    } catch (const nlohmann::json::exception& e) {
        d.error = jsonPath + ": " + e.what();
        d.pictures.clear();
        d.rgba.reset();
        return d;
    }
    d.width = w;
    d.height = h;
    return d;
}

bool PictureAtlas::load(const std::string& folder, std::string& error, float uiScale) {
    return adopt(decode(folder, uiScale), error);
}

bool PictureAtlas::adopt(Decoded d, std::string& error) {
    if (!d.error.empty() || !d.rgba) {
        error = d.error.empty() ? d.file + ": nothing decoded" : d.error;
        return false;
    }
    pictures_.swap(d.pictures);
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    scale_ = d.scale;
    upload(d.rgba.get(), d.width, d.height);
    d.rgba.reset();
    return true;
}

void PictureAtlas::readPictures(const nlohmann::json& j, float w, float h,
                                std::map<std::string, Picture, std::less<>>& out) {
    const float aw = j.value("width", w), ah = j.value("height", h);
    const float scale = j.value("scale", 1.0f);
    for (auto& [name, p] : j["pictures"].items()) {
        const auto& r = p.value("rect", nlohmann::json::array());
        if (!r.is_array() || r.size() != 4) continue;
        Picture pic;
        const float x = r[0].get<float>(), y = r[1].get<float>();
        const float pw = r[2].get<float>(), ph = r[3].get<float>();
        pic.uv0 = {x / aw, y / ah};
        pic.uv1 = {(x + pw) / aw, (y + ph) / ah};
        pic.size = {pw / scale, ph / scale};
        if (auto b = p.find("border"); b != p.end() && b->is_array() && b->size() == 4)
            pic.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                          (*b)[3].get<float>()};
        out[name] = pic;
    }
}

void PictureAtlas::upload(const unsigned char* data, int w, int h) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    // No mipmaps: interface pictures are drawn near the size they were rasterised at (twice
    // their own), where a chain of smaller copies would only cost a third more memory.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const PictureAtlas::Picture* PictureAtlas::find(std::string_view name, Log* log) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return &it->second;
    if (log && !name.empty() && missing_.insert(std::string(name)).second)
        log->host("interface: no picture named \"" + std::string(name) +
                  "\" in assets/pictures; drawn as a plain rectangle");
    return nullptr;
}

}  // namespace tf
