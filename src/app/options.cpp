/*
 * Turns the command line into an Options and builds the texts that --help prints. parseOptions
 * walks the arguments once: an option that takes a value fetches the next argument through a local
 * helper and checks it before the walk goes on. Rules that tie two options together wait until the
 * walk is over, so the order of the arguments doesn't matter to them. The help table and the
 * parser's chain of comparisons are separate, so a new option has to be added to both.
 */
#include "app/options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/data/assets.h"
#include "platform/store/store.h"

namespace tf {

namespace {

// For an option without a value, arg is an empty string and not null: usageText reads its first
// character.
struct OptionDoc {
    const char* name;
    const char* arg;
    const char* help;
};

// The help lists the options in this order. Limits and defaults quoted here are plain text, so a
// change in the parser or in Options has to be repeated here.
constexpr OptionDoc kDocs[] = {
    {"--headless", "", "run without a window or sound device, as fast as possible"},
    {"--scene", "N", "start in scene N (0 menu, 1-15 levels; default 0)"},
    {"--scene-file", "PATH", "start in the scene stored in PATH"},
    {"--prefs", "PATH",
     "keep the saved settings in PATH (default: the user's data folder; headless: memory)"},
    {"--set", "KEY=VALUE", "write a saved setting before the first scene loads (repeatable)"},
    {"--script", "PATH", "feed input from a JSON Lines script (see docs/automation.md)"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of unscaled time"},
    {"--fixed-step", "", "every frame is 1/60 s of game time, as headless (window host)"},
    {"--record", "PATH", "write the input of the run as an input script that replays it"},
    {"--audio-out", "PATH", "write the mixed sound as a 16-bit 44.1 kHz WAV file"},
    {"--seed", "N", "seed of the random service (default 1)"},
    {"--frame-time", "MS",
     "every frame this many milliseconds, 1 to 100 (headless; default 16.667)"},
    {"--size", "WxH", "screen size in pixels (default 480x800)"},
    {"--dump-state", "PATH|-", "write the game state as JSON at exit"},
    {"--events", "PATH|-", "write the event log as JSON Lines"},
    {"--autopilot", "", "let the bot play"},
    {"--autopilot-skill", "human|expert",
     "how the bot plays: expert (default) or with a person's reaction and aim"},
    {"--screenshot", "PATH", "write a PNG of one frame and quit (window host)"},
    {"--at-frame", "N", "the frame of --screenshot (default 1)"},
    {"--ads", "none|house", "the advertising service (default: house in a window, none headless)"},
    {"--stats", "", "print CPU time per frame at exit (the process; a window adds percentiles)"},
    {"--help", "", "show this list"},
    {"--version", "", "show the version"},
};

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus, and a minus for an unsigned T. `out` is written only on success, so a
// default survives a refusal.
template <class T>
bool parseInt(std::string_view s, T& out, T lo, T hi) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseDouble(std::string_view s, double& out) {
    // strtod needs a terminating null, which a string_view doesn't promise, hence the copy.
    std::string tmp(s);
    char* end = nullptr;
    const double v = std::strtod(tmp.c_str(), &end);
    // The finite test refuses "inf", "nan" and overflow such as 1e999. Zero is refused because
    // Options uses 0 for a time that wasn't given.
    if (tmp.empty() || end != tmp.c_str() + tmp.size() || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

}  // namespace

std::string usageText() {
    std::ostringstream o;
    o << "usage: threefronts [options]\n";
    for (const auto& d : kDocs) {
        std::string left = std::string(d.name) + (*d.arg ? std::string(" ") + d.arg : "");
        o << "  " << left;
        // Pads to 24 columns: "--seed N" is 8 long and gets 16 spaces. The one space added below
        // keeps a longer entry, such as the 30 of --autopilot-skill, apart from its help.
        for (size_t i = left.size(); i < 24; ++i) o << ' ';
        o << ' ' << d.help << '\n';
    }
    return o.str();
}

std::string filesText() {
    // This is the default path even when --prefs stands on the same command line, since no options
    // reach this function.
    const std::filesystem::path prefs = Store::defaultPath();
    std::ostringstream o;
    o << "\nfiles:\n"
      << "  settings   " << prefs.string() << "\n"
      << "             ($XDG_DATA_HOME/threefronts/prefs, or ~/.local/share/threefronts/prefs;\n"
      << "             --prefs PATH chooses another file)\n"
      << "  window     " << prefs.string() << ".window (its place and size, beside the settings)\n"
      << "  game data  " << assetsRoot().string() << "\n"
      << "\ncontrols (window): mouse = finger, right button = a second finger; arrows or WASD\n"
      << "  steer or drive, I J K L aim; Tab and arrows move the focus, Space or Enter press;\n"
      << "  Escape is back, P pauses, F11 fullscreen. A gamepad: left stick drives, right stick\n"
      << "  aims, A presses, B or Start is back, the D-pad moves the focus. See threefronts(6).\n";
    return o.str();
}

// The first error ends the walk and leaves `o` partly filled, so callers must drop it on false. A
// repeated option overrides the earlier one, except --set, which collects. --help doesn't stop the
// walk: a bad argument after it is still an error.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    o = Options();
    bool skillGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves `i` on, so the loop doesn't read the value as an option. The next argument is
        // taken whatever it looks like: "--seed --stats" fails because "--stats" is no number.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Returns false every time, so that a branch can set the message and leave in one
        // statement.
        auto bad = [&](std::string_view v, const char* what) {
            error = std::string(a) + ": \"" + std::string(v) + "\" is not " + what;
            return false;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--record") {
            if (!value(v)) return false;
            // An empty path would later pass for an option that wasn't given.
            if (v.empty()) return bad(v, "a path");
            o.record = v;
        } else if (a == "--audio-out") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path");
            o.audioOut = v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            int n;
            if (!value(v)) return false;
            if (!parseInt(v, n, 0, 99)) return bad(v, "a scene index from 0 to 99");
            // Stored as an optional, so an explicit 0 differs from no --scene. Whether the scene
            // exists shows only when Session loads it.
            o.scene = n;
        } else if (a == "--scene-file") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path");
            o.sceneFile = v;
        } else if (a == "--prefs") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path");
            o.prefs = v;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the last equals sign, so a key may contain one: "a=b=3" gives key "a=b"
            // and value 3. An empty key is refused here; Session checks the rest of the key before
            // it is saved.
            const size_t eq = v.rfind('=');
            int n;
            if (eq == std::string_view::npos || eq == 0) return bad(v, "KEY=VALUE");
            if (!parseInt(v.substr(eq + 1), n, INT_MIN, INT_MAX))
                return bad(v, "KEY=VALUE with a 32-bit whole number");
            o.sets.emplace_back(std::string(v.substr(0, eq)), n);
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The type is spelled out because the int 1 and the 64-bit limit would deduce
            // different types. Zero is refused since it stands for no limit.
            if (!parseInt<uint64_t>(v, o.frames, 1, UINT64_MAX / 2))
                return bad(v, "a frame count from 1");
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseDouble(v, o.seconds)) return bad(v, "a positive number of seconds");
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            // parseDouble has already stored the number when the range is tested, so 200 stays in
            // `o` although the parse fails.
            if (!parseDouble(v, o.frameTimeMs) || o.frameTimeMs < 1 || o.frameTimeMs > 100)
                return bad(v, "a frame time from 1 to 100 milliseconds");
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseInt<uint64_t>(v, o.seed, 0, UINT64_MAX)) return bad(v, "a whole number");
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            // The npos test must come first, as npos + 1 wraps to 0. The split is at the first x:
            // "480x800x2" leaves "800x2" for the height, which parseInt refuses.
            if (x == std::string_view::npos || !parseInt(v.substr(0, x), o.width, 16, 16384) ||
                !parseInt(v.substr(x + 1), o.height, 16, 16384))
                return bad(v, "a size WxH (16 to 16384 each)");
            o.sizeGiven = true;
        } else if (a == "--dump-state") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path or -");
            o.dumpState = v;
        } else if (a == "--events") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path or -");
            o.events = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a path");
            o.screenshot = v;
        } else if (a == "--at-frame") {
            if (!value(v)) return false;
            if (!parseInt<uint64_t>(v, o.atFrame, 1, UINT64_MAX / 2))
                return bad(v, "a frame number from 1");
        } else if (a == "--autopilot-skill") {
            if (!value(v)) return false;
            if (v != "human" && v != "expert") return bad(v, "human or expert");
            o.humanAutopilot = v == "human";
            // Needed besides the bool: "expert" leaves humanAutopilot at its default, and the
            // check after the loop must still notice that the option was given.
            skillGiven = true;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v != "none" && v != "house") return bad(v, "none or house");
            o.ads = v;
        } else {
            error = "unknown option \"" + std::string(a) + "\"";
            return false;
        }
    }
    if (skillGiven && !o.autopilot) {
        error = "--autopilot-skill needs --autopilot";
        return false;
    }
    // Tests whether a scene was given, not its number, so "--scene 0" conflicts with a scene file
    // too.
    if (o.scene && !o.sceneFile.empty()) {
        error = "--scene and --scene-file exclude each other";
        return false;
    }
    // Above zero means --frame-time was given, since the parser takes nothing below 1.
    if (!o.headless && o.frameTimeMs > 0) {
        error = "--frame-time needs --headless: the window's frames take the time they take";
        return false;
    }
    if (o.headless && !o.screenshot.empty()) {
        error =
            "--screenshot needs the window host: drop --headless (run under xvfb-run without a "
            "display)";
        return false;
    }
    return true;
}

}  // namespace tf
