// The command line of threefronts. Tests, tools and benchmarks rely on these names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tf {

struct Options {
    bool headless = false;
    std::optional<int> scene;
    std::string sceneFile;
    std::string prefs;
    std::vector<std::pair<std::string, int>> sets;
    std::string script;
    uint64_t frames = 0;
    double seconds = 0;
    double frameTimeMs = 0;  // 0: the host's own (headless: 1/60 s)
    uint64_t seed = 1;
    int width = 480, height = 800;
    bool sizeGiven = false;  // --size was on the command line
    std::string dumpState;
    std::string events;
    bool autopilot = false;
    bool humanAutopilot = false;  // --autopilot-skill human
    std::string screenshot;
    uint64_t atFrame = 1;
    std::string ads;  // empty: the host's default
    bool stats = false;
    bool fixedStep = false;  // a window host's frames take 1/60 s of game time each
    std::string record;      // --record: the input script to write
    std::string audioOut;    // --audio-out: the mixed sound as a WAV file
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option or value returns false with one line saying what is wrong.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// One line per option.
std::string usageText();
// Where the settings, the window file and the game's data are, and the controls (--help).
std::string filesText();

}  // namespace tf
