/*
 * Serves clips by name from memory and reads a file on the first ask. find() looks in the loaded
 * clips, then in the remembered failures, then on disk, and stores either outcome, so a name is
 * not read again until the cache is cleared. Returned pointers lead into the map: adding other
 * names leaves them valid, clear() does not.
 */
#include "platform/anim/clip_library.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/assets.h"

namespace tf {

ClipLibrary& clipLibrary() {
    static ClipLibrary library;
    return library;
}

std::filesystem::path ClipLibrary::folder() const {
    return folder_.empty() ? assetsRoot() / "clips" : folder_;
}

void ClipLibrary::setFolder(std::filesystem::path folder) {
    // Cached clips and failures came from the old folder, so both are dropped with it.
    folder_ = std::move(folder);
    clear();
}

void ClipLibrary::clear() {
    clips_.clear();
    failures_.clear();
}

void ClipLibrary::add(Clip clip) {
    failures_.erase(clip.name);
    std::string name = clip.name;
    // Assigning over an existing name replaces the clip in place, so a pointer find() gave out
    // earlier now shows the new one.
    clips_[name] = std::move(clip);
}

const Clip* ClipLibrary::find(const std::string& name, std::string& error) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (auto it = failures_.find(name); it != failures_.end()) {
        error = it->second;
        return nullptr;
    }
    const std::filesystem::path path = folder() / (name + ".json");
    const std::string shown = assetDisplayName(path);
    auto failWith = [&](std::string e) -> const Clip* {
        error = e;
        failures_[name] = std::move(e);
        return nullptr;
    };
    // A name is a file name, never a path out of the clips folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
        return failWith("clip \"" + name + "\": not a clip name");
    std::ifstream in(path);
    if (!in) return failWith(shown + ": no such clip file");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return failWith(shown + ": byte " + std::to_string(e.byte) + ": malformed JSON");
    }
    Clip clip;
    std::string why;
    // parseClip() already puts the shown file name in front of its message, so it is stored
    // unchanged.
    if (!parseClip(j, name, shown, clip, why)) return failWith(why);
    return &(clips_[name] = std::move(clip));
}

}  // namespace tf
