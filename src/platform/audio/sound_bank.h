// Sounds by name. "shot" is assets/sounds/shot.json, synthesised; "level_theme" is
// assets/music/level_theme.json, rendered from its note patterns. Each is rendered once and
// shared. A broken file gives one error in the log, the first time it is asked for, and plays
// as silence from then on: a missing sound never stops the game.
//
// Renders are also kept process-wide by file content, so the many worlds of a test run (and
// a scene reload) pay for each piece of music once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/pcm.h"

namespace tf {

class Log;

class SoundBank {
  public:
    // `assetRoot` is the folder that holds sounds/ and music/; empty: the game's assets folder.
    explicit SoundBank(std::string assetRoot = {});

    std::string assetRoot() const;
    void setAssetRoot(std::string root);
    // Where load errors go; none: they are only kept (lastError).
    void setLog(Log* log) { log_ = log; }

    // The sound, or null when it is missing or broken (logged once).
    std::shared_ptr<const Pcm> get(std::string_view name);
    // Loads without the cache or the log; on failure returns null with the message.
    std::shared_ptr<const Pcm> load(std::string_view name, std::string& error) const;
    // Renders a parameter file's text: what `load` does after reading the file.
    static std::shared_ptr<const Pcm> render(std::string_view name, const std::string& text,
                                             const std::string& file, bool isMusic,
                                             std::string& error);
    const std::string& lastError() const { return lastError_; }
    void clear() { cache_.clear(); }

  private:
    std::string root_;
    Log* log_ = nullptr;
    std::map<std::string, std::shared_ptr<const Pcm>, std::less<>> cache_;  // null: broken
    std::string lastError_;
};

}  // namespace tf
