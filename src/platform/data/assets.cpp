/*
 * Finds the folders that hold the game's data and names the files in them. The root is looked up
 * on first use and kept in one static path, which the scene search and the message names both read
 * through assetsRoot. An empty path there means not looked up yet. File system queries report
 * through an error_code, so a missing folder leads to a fallback or an empty result and not to an
 * exception.
 */
#include "platform/data/assets.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace tf {

namespace fs = std::filesystem;

namespace {

fs::path& chosenRoot() {
    static fs::path root;
    return root;
}

fs::path executableDir() {
#if defined(__linux__)
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
#endif
    return {};
}

fs::path lookUpRoot() {
#ifdef __EMSCRIPTEN__
    // The browser build packs the data into its file system at this place (the page and Node
    // alike).
    return "/assets";
#endif
    std::error_code ec;
    if (fs::path dir = executableDir(); !dir.empty()) {
        for (fs::path candidate : {dir / "assets", dir / ".." / "share" / "threefronts" / "assets",
                                   dir / ".." / ".." / "assets"})
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    return fs::path(TF_SOURCE_DIR "/assets").lexically_normal();
}

}  // namespace

// Not cached and not affected by setAssetsRoot.
fs::path builtAssetsRoot(const fs::path& buildFolder) {
    std::error_code ec;
    if (fs::path dir = executableDir(); !dir.empty()) {
        for (fs::path candidate :
             {dir / "built_assets", dir / ".." / "share" / "threefronts" / "built_assets"})
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    return buildFolder;
}

fs::path assetsRoot() {
    fs::path& root = chosenRoot();
    if (root.empty()) root = lookUpRoot();
    return root;
}

void setAssetsRoot(fs::path root) {
    chosenRoot() = root.empty() ? fs::path() : root.lexically_normal();
}

std::vector<fs::path> sceneFiles(int index) {
    std::vector<fs::path> out;
    // Two digits, the underscore and the terminator just fill prefix: 7 gives "07_".
    if (index < 0 || index > 99) return out;
    char prefix[4];
    std::snprintf(prefix, sizeof prefix, "%02d_", index);
    std::error_code ec;
    for (auto it = fs::directory_iterator(assetsRoot() / "scenes", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Prefix and extension take 8 characters, so 07_.json is refused and 07_a.json passes. The
        // length test also keeps size() - 5 from wrapping.
        if (name.size() > 8 && name.compare(0, 3, prefix) == 0 &&
            name.compare(name.size() - 5, 5, ".json") == 0 && it->is_regular_file(ec))
            out.push_back(it->path());
    }
    // Directory order differs between file systems; messages must not.
    std::sort(out.begin(), out.end());
    return out;
}

std::string scenePath(int index) {
    std::vector<fs::path> files = sceneFiles(index);
    return files.size() == 1 ? files.front().string() : std::string();
}

std::string assetDisplayName(const fs::path& file) {
    std::error_code ec;
    // Both paths are made canonical before they are compared, so that links and .. steps do not
    // change the answer.
    const fs::path root = fs::weakly_canonical(assetsRoot(), ec);
    if (ec) return file.string();
    const fs::path full = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec) return file.string();
    const fs::path rel = full.lexically_relative(root);
    // A leading .. means the file lies outside the root. The empty test comes first because
    // begin() of an empty path must not be dereferenced.
    if (rel.empty() || *rel.begin() == "..") return file.string();
    return rel.generic_string();
}

}  // namespace tf
