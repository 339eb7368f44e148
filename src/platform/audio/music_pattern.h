// Music written as note patterns, as the files in assets/music/ hold it:
//
//     {"tempo": 120, "stepsPerBeat": 4, "loop": true, "volume": 0.7,
//      "instruments": {"lead": {"wave": "square", "duty": 0.25, "volume": 0.3,
//                               "envelope": {"attack": 0.01, "sustain": 0.6, "release": 0.08}},
//                      "kick": {"wave": "sine", "frequency": 120, "frequencyEnd": 40}},
//      "tracks": [{"instrument": "lead", "notes": "E5:2 G5 . A5:3 -:2"},
//                 {"instrument": "kick", "notes": "x . . . x . . .", "repeat": 4}]}
//
// A note is a pitch (C4, F#3, Bb5), "x" (the instrument's own pitch: drums) or a rest ("." or
// "-"), followed by ":steps" when it lasts longer than one step. The piece lasts as long as its
// longest track. A looping piece wraps the tails of its last notes around to its start, so the
// loop point makes no click.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"
#include "platform/audio/synth_patch.h"

namespace tf {

struct MusicNote {
    int step = 0;         // start, in steps from the piece's start
    int steps = 1;        // length in steps
    float frequency = 0;  // Hz; 0: the instrument's own
};

struct MusicTrack {
    SynthPart instrument;
    float volume = 1;
    std::vector<MusicNote> notes;
    int steps = 0;  // the track's length, repeats included
};

struct MusicPattern {
    float tempo = 120;  // beats per minute
    int stepsPerBeat = 4;
    bool loop = true;
    float volume = 1;
    std::vector<MusicTrack> tracks;

    float stepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    int steps() const;
    float seconds() const { return static_cast<float>(steps()) * stepSeconds(); }
};

// On failure returns false with "FILE: /json/pointer: problem".
bool readMusicPattern(const nlohmann::json& j, const std::string& file, MusicPattern& out,
                      std::string& error);
// The frequency of a pitch name (A4 = 440 Hz); 0 when it is not one.
float noteFrequency(const std::string& pitch);
std::vector<float> renderMusic(const MusicPattern& music);
// How many samples renderMusic gives, without rendering them: the piece, and for one that
// does not loop the tails of its last notes.
size_t musicFrames(const MusicPattern& music);

}  // namespace tf
