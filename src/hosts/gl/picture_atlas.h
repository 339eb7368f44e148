// The interface pictures, packed at build time into one atlas (assets/pictures/*.svg →
// build/assets/pictures/atlas.png + atlas.json, see tools/pack_pictures.cpp), at twice their
// own size and, in atlas_1x, at their own size. A picture may
// carry nine-slice borders: its corners keep their size and its edges and middle stretch, so
// one rounded panel serves every panel size.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "hosts/gl/gl.h"
#include "platform/math/math.h"

namespace tf {

class Log;

class PictureAtlas {
  public:
    struct Picture {
        vec2 uv0{0}, uv1{0};  // top left and bottom right in the atlas
        vec2 size{0};         // in the picture's own units (SVG pixels)
        vec4 border{0};       // nine-slice: left, bottom, right, top, in the same units
        bool sliced() const { return border != vec4(0); }
    };

    PictureAtlas() = default;
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;
    ~PictureAtlas();

    // An atlas read from its files and decoded, not yet uploaded: made without the GL context,
    // on any thread, so that the decoding overlaps the window's opening.
    struct Decoded {
        std::string file;   // the atlas's description, "FOLDER/atlas_1x.json"
        std::string error;  // why it could not be read; nothing else is set then
        std::map<std::string, Picture, std::less<>> pictures;
        float scale = 1;
        int width = 0, height = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, nullptr};
    };

    // Reads the atlas from a folder and uploads the texture, replacing one loaded before. A
    // screen that draws the interface at most at its own size (`uiScale` <= 1) gets the
    // pictures rasterised at their own size (atlas_1x, a quarter of the memory), when it exists;
    // any other gets them at twice their size.
    bool load(const std::string& folder, std::string& error, float uiScale = 2);
    // The two halves of load: the files' reading and decoding, and the upload (which frees
    // the decoded pixels). A failed atlas keeps the pictures loaded before.
    static Decoded decode(const std::string& folder, float uiScale);
    bool adopt(Decoded decoded, std::string& error);
    // The description file load would read for a screen at `uiScale`.
    static std::string fileFor(const std::string& folder, float uiScale);
    // How many atlas pixels a picture unit holds (1 or 2); 0 before a load.
    float scale() const { return scale_; }
    // Whether a screen drawn at `uiScale` wants more detail than this atlas holds.
    bool needsLarger(float uiScale) const { return scale_ > 0 && scale_ < 2 && uiScale > scale_; }
    // None for an unknown name; the first miss of each name is logged once.
    const Picture* find(std::string_view name, Log* log = nullptr);
    GLuint texture() const { return texture_; }
    size_t size() const { return pictures_.size(); }

  private:
    static void readPictures(const nlohmann::json& j, float width, float height,
                             std::map<std::string, Picture, std::less<>>& out);
    void upload(const unsigned char* rgba, int width, int height);

    std::map<std::string, Picture, std::less<>> pictures_;
    std::set<std::string, std::less<>> missing_;
    GLuint texture_ = 0;
    float scale_ = 0;
};

}  // namespace tf
