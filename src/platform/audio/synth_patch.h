// The parameters of a synthesised sound, as the files in assets/sounds/ write them:
//
//     {"volume": 0.8, "duration": 0.3,
//      "parts": [{"wave": "square", "frequency": 900, "frequencyEnd": 200,
//                 "envelope": {"attack": 0.002, "decay": 0.08, "sustain": 0.2, "release": 0.1},
//                 "noise": 0.3, "lowPass": 5000, "start": 0, "duration": 0.2}]}
//
// A file without "parts" is one part written at the top level. Layered parts are summed, so a
// chime is a few sines and an explosion is filtered noise under a falling thump. Music
// instruments are parts too: a note supplies the frequency and how long the key is held.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace tf {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
std::span<const char* const> enumNames(Waveform);

// Attack, decay and release in seconds; sustain is a level 0..1. The key is held for the
// part's duration less its release, then released: the sound ends when the release does.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct SynthPart {
    Waveform wave = Waveform::Sine;
    float frequency = 440;     // Hz
    float frequencyEnd = 0;    // Hz at the end of the part; 0: no sweep
    bool linearSweep = false;  // exponential by default: it sounds even to the ear
    float duty = 0.5f;         // square waves: the fraction of the period spent high
    float noise = 0;           // 0..1: how much white noise is mixed with the wave
    float lowPass = 0;         // cut-off in Hz; 0: off
    float lowPassEnd = 0;      // cut-off at the end; 0: constant
    float highPass = 0;        // cut-off in Hz; 0: off
    float resonance = 0.7f;    // filter Q; 0.7 is flat
    float vibratoRate = 0;     // Hz
    float vibratoDepth = 0;    // fraction of the frequency
    Envelope envelope;
    float volume = 1;
    float start = 0;      // seconds into the sound
    float duration = -1;  // seconds; <0: until the sound's end
    uint32_t seed = 1;    // the noise is the same on every load
};

struct SynthPatch {
    float volume = 1;
    float duration = 0;  // seconds; 0: the end of the last part
    std::vector<SynthPart> parts;

    float length() const;
};

// Reads a patch. On failure returns false with "FILE: /json/pointer: problem".
bool readSynthPatch(const nlohmann::json& j, const std::string& file, SynthPatch& out,
                    std::string& error);
// Reads one part at `pointer` (a music instrument uses this alone).
bool readSynthPart(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                   SynthPart& out, std::string& error);

}  // namespace tf
