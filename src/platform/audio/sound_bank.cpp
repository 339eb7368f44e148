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

// Renders by file text, shared by every bank of the process.
struct RenderCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> byText;
};
RenderCache& renderCache() {
    static RenderCache c;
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
    cache_.clear();
}

std::shared_ptr<const Pcm> SoundBank::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    std::shared_ptr<const Pcm> pcm = load(name, error);
    if (!pcm) {
        lastError_ = error;
        if (log_) log_->error(error);
    }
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
    if (readFile(root + "/" + soundFile, text)) return render(name, text, soundFile, false, error);
    if (readFile(root + "/" + musicFile, text)) return render(name, text, musicFile, true, error);
    error = "sound \"" + std::string(name) + "\": no file " + soundFile + " or " + musicFile +
            " in " + root;
    return nullptr;
}

std::shared_ptr<const Pcm> SoundBank::render(std::string_view name, const std::string& text,
                                             const std::string& file, bool isMusic,
                                             std::string& error) {
    const std::string key = std::string(isMusic ? "m:" : "s:") + std::string(name) + '\n' + text;
    RenderCache& cache = renderCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.byText.find(key); it != cache.byText.end()) return it->second;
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
    std::vector<float> mix;
    if (isMusic) {
        MusicPattern music;
        if (!readMusicPattern(j, file, music, error)) return nullptr;
        mix = renderMusic(music);
    } else {
        SynthPatch patch;
        if (!readSynthPatch(j, file, patch, error)) return nullptr;
        mix = renderPatch(patch);
    }
    auto pcm = std::make_shared<const Pcm>(toPcm(std::string(name), mix));
    std::lock_guard lock(cache.mutex);
    cache.byText.emplace(key, pcm);
    return pcm;
}

}  // namespace tf
