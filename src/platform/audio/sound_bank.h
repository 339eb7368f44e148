// Sounds by name. "shot" is assets/sounds/shot.json, synthesised; "level_theme" is
// assets/music/level_theme.json, rendered from its note patterns. Each is rendered once and
// shared. A broken file gives one error in the log, the first time it is asked for, and plays
// as silence from then on: a missing sound never stops the game.
//
// A bank that does not render (its world's device only keeps time: headless runs) measures
// instead: it reads and checks the file and works out the length, and synthesises nothing.
// Switched to rendering (a host installs a device that plays), it renders at once everything
// it measured, so that sounds are still made at load, never in the frame that first plays them.
//
// Renders are kept process-wide by file content, so the many worlds of a test run (and a
// scene reload) pay for each piece of music once; and, where the bank has a disk cache (the
// Audio service gives every world the user's), across runs too.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/pcm.h"
#include "platform/audio/sound_cache.h"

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
    // Whether sounds get their samples (the default) or are only measured.
    bool renders() const { return renders_; }
    void setRenders(bool renders);
    // Where renders are kept between runs; an empty folder keeps none (the default).
    void setDiskCache(SoundCache cache) { disk_ = std::move(cache); }
    const SoundCache& diskCache() const { return disk_; }

    // The sound, or null when it is missing or broken (logged once).
    std::shared_ptr<const Pcm> get(std::string_view name);
    // Loads without the bank's cache or the log; on failure returns null with the message.
    std::shared_ptr<const Pcm> load(std::string_view name, std::string& error) const;
    // A parameter file's text made into a sound: what `load` does after reading the file.
    // `render` false: measured only.
    static std::shared_ptr<const Pcm> make(std::string_view name, const std::string& text,
                                           const std::string& file, bool isMusic, bool render,
                                           const SoundCache& disk, std::string& error);
    const std::string& lastError() const { return lastError_; }
    void clear() { cache_.clear(); }

  private:
    std::string root_;
    Log* log_ = nullptr;
    bool renders_ = true;
    SoundCache disk_;
    std::map<std::string, std::shared_ptr<const Pcm>, std::less<>> cache_;  // null: broken
    std::string lastError_;
};

}  // namespace tf
