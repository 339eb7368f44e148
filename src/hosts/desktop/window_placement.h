// Where the window was and how large, remembered between runs in a file of its own beside the
// settings file (`prefs.window` next to `prefs`): the settings store keeps only the game's
// fixed keys.
//
//     # threefronts window 1
//     x=120
//     y=64
//     width=480
//     height=800
//     fullscreen=0
//
// The size is the windowed one (a fullscreen window remembers the size it left). A missing
// file is a first run; a broken one is reported in one line and ignored, and the next save
// replaces it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tf {

struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;
};

// The window file that goes with a settings file.
std::filesystem::path windowFileFor(const std::filesystem::path& prefs);

// None when there is no file, or (with a line to `log`) when it cannot be read as one.
std::optional<WindowPlacement> readWindowPlacement(
    const std::filesystem::path& file, const std::function<void(const std::string&)>& log);
// Writes the file whole through a temporary one renamed over it; false if that failed.
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p);

}  // namespace tf
