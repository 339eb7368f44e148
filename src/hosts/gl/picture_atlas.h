// The interface pictures, packed at build time into an atlas (assets/pictures/*.svg →
// build/assets/pictures/atlas.json and its pages, see tools/pack_pictures.cpp), at twice their
// own size and, in atlas_1x, at their own size. A picture may
// carry nine-slice borders: its corners keep their size and its edges and middle stretch, so
// one rounded panel serves every panel size.
//
// The atlas comes in pages (what the levels draw, and what only the menu draws), each its own
// texture. A page is uploaded when something first draws from it and given back when nothing
// has drawn from it for a few seconds, so a level never holds the menu's large pictures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/gl/gl.h"
#include "platform/math/math.h"

namespace tf {

class Log;

class PictureAtlas {
  public:
    struct Picture {
        vec2 uv0{0}, uv1{0};  // top left and bottom right in its page
        vec2 size{0};         // in the picture's own units (SVG pixels)
        vec4 border{0};       // nine-slice: left, bottom, right, top, in the same units
        int page = 0;
        bool sliced() const { return border != vec4(0); }
    };
    // A page's picture file; its pixels are read when it is first drawn from.
    struct PageFile {
        std::string png;
        int width = 0, height = 0;
    };
    using Pixels = std::unique_ptr<unsigned char, void (*)(void*)>;

    PictureAtlas() = default;
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;
    ~PictureAtlas();

    // An atlas read from its files, with the pages asked for decoded, not yet uploaded: made
    // without the GL context, on any thread, so that the decoding overlaps the window's opening.
    struct Decoded {
        std::string file;   // the atlas's description, "FOLDER/atlas_1x.json"
        std::string error;  // why it could not be read; nothing else is set then
        std::map<std::string, Picture, std::less<>> pictures;
        float scale = 1;
        std::vector<PageFile> pages;
        std::vector<Pixels> pixels;  // one per page, empty for the pages not decoded
    };
    // Frames a page may go undrawn before its texture is given back.
    static constexpr int kIdleFrames = 180;

    // Reads the atlas from a folder and uploads the texture, replacing one loaded before. A
    // screen that draws the interface at most at its own size (`uiScale` <= 1) gets the
    // pictures rasterised at their own size (atlas_1x, a quarter of the memory), when it exists;
    // any other gets them at twice their size.
    bool load(const std::string& folder, std::string& error, float uiScale = 2);
    // The two halves of load: the files' reading and decoding, and the upload (which frees
    // the decoded pixels). A failed atlas keeps the pictures loaded before. decode reads the
    // pages that hold the `wanted` pictures (every page when the list is empty, the first
    // when it names none the atlas has); the others wait for their first use.
    static Decoded decode(const std::string& folder, float uiScale,
                          const std::vector<std::string>& wanted = {});
    bool adopt(Decoded decoded, std::string& error);
    // The description file load would read for a screen at `uiScale`.
    static std::string fileFor(const std::string& folder, float uiScale);
    // How many atlas pixels a picture unit holds (1 or 2); 0 before a load.
    float scale() const { return scale_; }
    // Whether a screen drawn at `uiScale` wants more detail than this atlas holds.
    bool needsLarger(float uiScale) const { return scale_ > 0 && scale_ < 2 && uiScale > scale_; }
    // None for an unknown name; the first miss of each name is logged once.
    const Picture* find(std::string_view name, Log* log = nullptr);
    // The texture of the picture's page, read and uploaded now if it is not there (the
    // texture bound to the active unit stays bound); 0 when its file cannot be read, which
    // is logged once.
    GLuint texture(const Picture& picture, Log* log = nullptr);
    // Counts a frame and gives back the textures of pages that went kIdleFrames undrawn.
    void endFrame();
    size_t size() const { return pictures_.size(); }
    size_t pageCount() const { return pages_.size(); }
    // How many pages have a texture now.
    size_t pagesUploaded() const;

  private:
    struct Page {
        PageFile file;
        GLuint texture = 0;
        uint64_t lastUse = 0;
        bool failed = false;
    };
    static void readPictures(const nlohmann::json& j, const std::vector<PageFile>& pages,
                             std::map<std::string, Picture, std::less<>>& out);
    static GLuint upload(const unsigned char* rgba, int width, int height);
    void release();

    std::map<std::string, Picture, std::less<>> pictures_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Page> pages_;
    uint64_t frame_ = 0;
    float scale_ = 0;
};

}  // namespace tf
