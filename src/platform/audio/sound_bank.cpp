/*
 * Turns a sound name into a shared Pcm through three stores. A bank's get looks in its own map;
 * then load finds and reads the file, and make looks the text up in the process-wide cache, parses
 * it and, when rendering, tries the disk before synthesising. Failures come back as null with a
 * message, which get logs. The process-wide cache is guarded by its mutex, while a bank's own map
 * has no lock, so calls on one bank must not overlap.
 */
#include "platform/audio/sound_bank.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/audio/music_pattern.h"
#include "platform/audio/synth_patch.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"

namespace tf {

namespace {

// Sounds by file text, shared by every bank of the process: measured ones, and rendered ones
// (a rendered sound is also measured).
struct MadeCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> byText;
};
MadeCache& madeCache() {
    static MadeCache c;
    return c;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// A name is a plain file name inside its folder: no path tricks reach outside the assets.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

SoundBank::SoundBank(std::string assetRoot) : root_(std::move(assetRoot)) {}

std::string SoundBank::assetRoot() const {
    return root_.empty() ? assetsRoot().string() : root_;
}

void SoundBank::setAssetRoot(std::string root) {
    root_ = std::move(root);
    // Entries belong to the old folder. The process-wide cache can stay, since its keys hold the
    // file's text and not its path.
    cache_.clear();
}

void SoundBank::setRenders(bool renders) {
    if (renders == renders_) return;
    renders_ = renders;
    if (!renders) return;
    // What was only measured is made now, at the switch (a host opening its sound device
    // after the first scene loaded), not when it is first played.
    for (auto& [name, pcm] : cache_) {
        // A broken sound stays null and is not tried again. Assigning through the reference
        // replaces the map entry only, so whoever holds the measured Pcm keeps that one.
        if (!pcm || pcm->rendered()) continue;
        std::string error;
        pcm = load(name, error);
    }
}

std::shared_ptr<const Pcm> SoundBank::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    std::shared_ptr<const Pcm> pcm = load(name, error);
    if (!pcm) {
        lastError_ = error;
        if (log_) log_->error(error);
    }
    // Null is stored too, so the next get returns at the lookup above without reading or logging
    // again.
    cache_.emplace(std::string(name), pcm);
    return pcm;
}

std::shared_ptr<const Pcm> SoundBank::load(std::string_view name, std::string& error) const {
    if (!validName(name)) {
        error = "sound \"" + std::string(name) +
                "\": not a sound name (letters, digits, '_' and '-' only)";
        return nullptr;
    }
    const std::string soundFile = "sounds/" + std::string(name) + ".json";
    const std::string musicFile = "music/" + std::string(name) + ".json";
    const std::string root = assetRoot();
    std::string text;
    // sounds/ is tried first, so it wins when a name is present in both folders.
    if (readFile(root + "/" + soundFile, text))
        return make(name, text, soundFile, false, renders_, disk_, error);
    if (readFile(root + "/" + musicFile, text))
        return make(name, text, musicFile, true, renders_, disk_, error);
    error = "sound \"" + std::string(name) + "\": no file " + soundFile + " or " + musicFile +
            " in " + root;
    return nullptr;
}

std::shared_ptr<const Pcm> SoundBank::make(std::string_view name, const std::string& text,
                                           const std::string& file, bool isMusic, bool render,
                                           const SoundCache& disk, std::string& error) {
    // "shot" with text T becomes "s:shot", a newline, then T. The name is part of the key because
    // the Pcm carries it, and the prefix because the same text goes to a different reader as
    // music.
    const std::string key = std::string(isMusic ? "m:" : "s:") + std::string(name) + '\n' + text;
    MadeCache& cache = madeCache();
    {
        std::lock_guard lock(cache.mutex);
        // A rendered entry serves both kinds of request; a measured one is a hit only when no
        // samples are wanted. The lock ends with this block, so parsing and rendering don't hold
        // up other threads.
        if (auto it = cache.byText.find(key);
            it != cache.byText.end() && (!render || it->second->rendered()))
            return it->second;
    }

    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        // Parse again, with exceptions, only to learn where it broke; the frame never sees it.
        std::string where = "malformed JSON";
        try {
            const nlohmann::json again = nlohmann::json::parse(text);
            (void)again;
        } catch (const nlohmann::json::parse_error& e) {
            where = "malformed JSON at byte " + std::to_string(e.byte);
        }
        error = file + ": /: " + where;
        return nullptr;
    }
    MusicPattern music;
    SynthPatch patch;
    if (isMusic ? !readMusicPattern(j, file, music, error) : !readSynthPatch(j, file, patch, error))
        return nullptr;
    Pcm made;
    made.name = std::string(name);
    made.frames = isMusic ? musicFrames(music) : patchFrames(patch);
    if (render) {
        // The kept samples must match the length just worked out from the parameters; otherwise
        // the sound is rendered and kept anew.
        if (auto kept = disk.find(key); kept && kept->size() == made.frames) {
            made.samples = std::move(*kept);
        } else {
            made = toPcm(std::string(name), isMusic ? renderMusic(music) : renderPatch(patch));
            disk.keep(key, made.samples);
        }
    }
    auto pcm = std::make_shared<const Pcm>(std::move(made));
    std::lock_guard lock(cache.mutex);
    // Assigned rather than emplaced, so that a render takes the place of a measured entry under
    // the same key.
    cache.byText[key] = pcm;
    return pcm;
}

}  // namespace tf
