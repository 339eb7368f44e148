// Where the game's data files are found.
//
// The folder is looked for once, in this order: a folder set by setAssetsRoot (tests, tools);
// `<executable dir>/assets` (a game unpacked with its data beside it);
// `<executable dir>/../share/threefronts/assets` (installed under a prefix: bin/ and share/);
// `<executable dir>/../../assets` (a build in build/<preset>/ next to the repository's data);
// and last the repository folder the engine was compiled from, so that tests and tools run
// from anywhere in a checkout.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tf {

std::filesystem::path assetsRoot();
// What the build makes from the data (the font, the picture atlas): `built_assets` beside
// the executable, or under the prefix's share/threefronts, else `buildFolder`.
std::filesystem::path builtAssetsRoot(const std::filesystem::path& buildFolder);
// An empty path goes back to looking the folder up.
void setAssetsRoot(std::filesystem::path root);

// The file of scene `index`: assets/scenes/NN_name.json with NN the index in two digits.
// Empty unless exactly one file matches.
std::string scenePath(int index);
// Every file that claims scene `index` (none, one, or, by mistake, several).
std::vector<std::filesystem::path> sceneFiles(int index);

// `file` as messages name it: relative to the assets folder when it lies inside it.
std::string assetDisplayName(const std::filesystem::path& file);

}  // namespace tf
