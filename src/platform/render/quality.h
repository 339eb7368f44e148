// The graphics quality presets and the one in force. Presets are data (assets/quality.json):
// the game only picks one by index (the levels use 6, 7 and 8, the menu 8), and the host reads
// what the current one asks for when it draws. At least nine presets exist, 0 the cheapest.
//
//   {"default": 8, "presets": [{"name": "Fastest", "renderScale": 0.6, "multisampling": 0,
//     "shadows": "none", "particleDensity": 0.3, "textureFiltering": "point"}, ...]}
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/system.h"

namespace tf {

class World;

enum class ShadowQuality { None, Blob, Real };
std::span<const char* const> enumNames(ShadowQuality);
enum class TextureFiltering { Point, Bilinear, Trilinear, Anisotropic };
std::span<const char* const> enumNames(TextureFiltering);

struct QualityPreset {
    std::string name;
    float renderScale = 1;  // of the screen's pixels, 0.25..1
    int multisampling = 0;  // samples: 0 (off), 2, 4 or 8
    ShadowQuality shadows = ShadowQuality::Blob;
    float shadowDistance = 40;  // real shadows: how far from the camera they reach
    float particleDensity = 1;  // share of particles emitted, 0..1
    TextureFiltering textureFiltering = TextureFiltering::Bilinear;
    bool fog = true;
};

class Quality : public System {
  public:
    static constexpr int kMinimumPresets = 9;

    // Starts with the built-in presets (the same as the shipped file), at the last one.
    Quality();
    // The presets of assets/quality.json; a broken or missing file keeps the built-ins and
    // says so once in the world's log.
    explicit Quality(World& world);

    // Replaces the presets with a file's. On failure returns false with "FILE: /pointer:
    // problem" and keeps what was there.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& fileName, std::string& error);

    int level() const { return level_; }
    // Out-of-range levels are clamped to the nearest preset.
    void setLevel(int level);
    int count() const { return int(presets_.size()); }
    const QualityPreset& preset() const { return presets_[size_t(level_)]; }
    const QualityPreset& preset(int level) const;
    const std::vector<QualityPreset>& presets() const { return presets_; }
    // Grows when the level or the presets change: hosts rebuild what depends on them.
    uint64_t version() const { return version_; }

    static std::vector<QualityPreset> builtInPresets();

  private:
    std::vector<QualityPreset> presets_;
    int level_ = 0;
    uint64_t version_ = 1;
};

}  // namespace tf
