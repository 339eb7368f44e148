// Rendered sounds kept on disk between runs, by the content of what they were rendered from:
// the first window start after a change of a sound or piece of music synthesises it, every
// later one reads it back (a piece of music takes a tenth of a second to render, and a file
// of its samples a millisecond to read).
//
// One file per render, `<folder>/<hash>.pcm`, the hash taken over the render's key (the name,
// the parameter text and the synthesiser's version). The file holds the key itself, so a
// clash of hashes is a miss, never another sound; and a checksum of the samples, so a file cut
// short or damaged is a miss too and is written anew. Files are replaced whole (a crash leaves
// the old one or the new one). Failing to read or write the folder only costs the render.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class SoundCache {
  public:
    // Bump when the synthesiser's output changes for the same parameters: every kept render
    // is then a miss.
    static constexpr uint32_t kSynthVersion = 1;

    // No folder: nothing is kept.
    explicit SoundCache(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/threefronts/sounds, else ~/.cache/threefronts/sounds; none without a home.
    static std::filesystem::path userFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::optional<std::vector<int16_t>> find(std::string_view key) const;
    void keep(std::string_view key, const std::vector<int16_t>& samples) const;
    // The file a key is kept in.
    std::filesystem::path fileOf(std::string_view key) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace tf
