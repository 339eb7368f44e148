/*
 * Keeps the window's place in a small text file beside the preferences: a fixed header, then one
 * key=number line per value. Reading gives a whole, range-checked placement or nothing, and
 * writing goes through a temporary file, so a write that fails partway leaves the earlier file in
 * place.
 */
#include "hosts/desktop/window_placement.h"

#include <charconv>
#include <fstream>
#include <map>

namespace tf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "# threefronts window 1";
// Sizes beyond any screen are taken for a broken file.
constexpr int kLargest = 16384;

}  // namespace

// Appends to the full name and keeps its extension: "a.cfg" becomes "a.cfg.window".
fs::path windowFileFor(const fs::path& prefs) {
    fs::path p = prefs;
    p += ".window";
    return p;
}

// A missing file is no error and is not logged; a broken one is logged with its line number. Both
// give nothing.
std::optional<WindowPlacement> readWindowPlacement(
    const fs::path& file, const std::function<void(const std::string&)>& log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    std::string line;
    auto broken = [&](int number, const std::string& why) -> std::optional<WindowPlacement> {
        if (log)
            log(file.string() + ":" + std::to_string(number) + ": " + why +
                "; the window opens at its default place");
        return std::nullopt;
    };
    if (!in || !std::getline(in, line) || line != kHeader)
        return broken(
            1, "not a window file (the first line must be \"" + std::string(kHeader) + "\")");
    std::map<std::string, int> values;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return broken(number, "a line without \"=\"");
        int v = 0;
        const char* begin = line.data() + eq + 1;
        const char* end = line.data() + line.size();
        auto [ptr, err] = std::from_chars(begin, end, v);
        // The number must fill the rest of the line: "12px" stops early, "x=" is empty, and a
        // value too big for int sets err.
        if (err != std::errc() || ptr != end || begin == end)
            return broken(number, "\"" + line.substr(eq + 1) + "\" is not a whole number");
        // A repeated key keeps its last value, and unknown keys are ignored.
        values[line.substr(0, eq)] = v;
    }
    for (const char* key : {"x", "y", "width", "height", "fullscreen"})
        if (!values.count(key)) return broken(number, std::string("no \"") + key + "\" line");
    WindowPlacement p{values["x"], values["y"], values["width"], values["height"],
                      values["fullscreen"] != 0};
    // Places may be negative, as displays can lie left of or above the main one.
    if (p.width < 1 || p.height < 1 || p.width > kLargest || p.height > kLargest ||
        std::abs(p.x) > kLargest || std::abs(p.y) > kLargest)
        return broken(number, "a size or place beyond any screen");
    return p;
}

bool writeWindowPlacement(const fs::path& file, const WindowPlacement& p) {
    std::error_code ec;
    // A failure here is not checked, as opening the temporary file then fails too.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << kHeader << "\nx=" << p.x << "\ny=" << p.y << "\nwidth=" << p.width
            << "\nheight=" << p.height << "\nfullscreen=" << (p.fullscreen ? 1 : 0) << '\n';
        // Flushed before the test, so that a full disk shows up here and not at the unseen close.
        // The block closes the stream before the rename.
        out.flush();
        if (!out) return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace tf
