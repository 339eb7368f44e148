/*
 * Reads a JSON note pattern into a `MusicPattern`, and measures or renders that pattern as float
 * samples. Instruments are read before tracks because each track copies the one it names, and
 * `out` is assigned only after the whole piece has passed its checks. Positions and lengths stay
 * in whole steps until `forEachNote` turns them into sample offsets and gate seconds.
 * `musicFrames` and `renderMusic` both go through it, so the measured length and the rendered one
 * rest on the same timing.
 */
#include "platform/audio/music_pattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/audio/param_reader.h"
#include "platform/audio/synthesizer.h"

namespace tf {

using nlohmann::json;

int MusicPattern::steps() const {
    int n = 0;
    for (const MusicTrack& t : tracks) n = std::max(n, t.steps);
    return n;
}

float noteFrequency(const std::string& pitch) {
    // Semitones from the A of the same octave. Octave numbers change at C, so C to G lie below
    // that A: C4 is -9, about 261.6 Hz, and Bb5 is 2 - 1 + 12 = 13, about 932.3 Hz.
    static const std::map<char, int> kSemitone{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                               {'G', -2}, {'A', 0},  {'B', 2}};
    if (pitch.size() < 2) return 0;
    auto it = kSemitone.find(static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0]))));
    if (it == kSemitone.end()) return 0;
    int semis = it->second;
    size_t i = 1;
    if (pitch[i] == '#') {
        ++semis;
        ++i;
    } else if (pitch[i] == 'b') {
        --semis;
        ++i;
    }
    // Exactly one digit must be left, so octaves run from 0 to 9 and "C10" is refused. For "C#"
    // the length test fails first and no character past the end is examined.
    if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) return 0;
    const int octave = pitch[i] - '0';
    return 440.0f * std::pow(2.0f, static_cast<float>(semis + 12 * (octave - 4)) / 12.0f);
}

namespace {

// "C4:2 E4 . x:3" into notes; returns the number of steps the line spans.
bool readNotes(ParamReader& r, const std::string& at, const std::string& line, int repeat,
               MusicTrack& track) {
    std::vector<MusicNote> once;
    int step = 0;
    std::istringstream in(line);
    std::string token;
    int index = 0;
    while (in >> token) {
        std::string pitch = token;
        int steps = 1;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitch = token.substr(0, colon);
            const std::string count = token.substr(colon + 1);
            // Three digits at most keep `stoi` from overflowing. A zero length is refused, so
            // every token moves the track forward.
            if (count.empty() || count.size() > 3 ||
                !std::all_of(count.begin(), count.end(),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
                std::stoi(count) == 0)
                return r.fail(at, "note " + std::to_string(index) + " \"" + token +
                                      "\": the length after ':' must be a whole number of steps");
            steps = std::stoi(count);
        }
        if (pitch == "." || pitch == "-") {
            // a rest
        } else if (pitch == "x") {
            // Frequency 0 stands for the instrument's own pitch, which is why `noteFrequency` can
            // use 0 for failure without the two being confused here.
            once.push_back({step, steps, 0});
        } else if (float f = noteFrequency(pitch); f > 0) {
            once.push_back({step, steps, f});
        } else {
            return r.fail(at, "note " + std::to_string(index) + " \"" + token +
                                  "\" is not a pitch (C4, F#3, Bb5), \"x\" or a rest (\".\")");
        }
        // Rests add their steps too, though they store no note; this is what leaves the gap before
        // the next one.
        step += steps;
        ++index;
    }
    if (step == 0) return r.fail(at, "a track needs at least one note or rest");
    // Each pass is the same notes moved on by the length of one pass: "x . . . x . . ." spans 8
    // steps, so with a repeat of 4 the hits fall on 0, 4, 8, 12 and so on, and the track is 32
    // steps long.
    for (int k = 0; k < repeat; ++k)
        for (MusicNote n : once) {
            n.step += k * step;
            track.notes.push_back(n);
        }
    track.steps = step * repeat;
    return true;
}

}  // namespace

bool readMusicPattern(const json& j, const std::string& file, MusicPattern& out,
                      std::string& error) {
    ParamReader r(file, error);
    MusicPattern m;
    // Each check returns false on a problem, so the chain stops there and the error keeps the
    // first message. Absent keys leave the defaults of `MusicPattern` in place.
    if (!r.object(j, "", {"tempo", "stepsPerBeat", "loop", "volume", "instruments", "tracks"}) ||
        !r.number(j, "", "tempo", m.tempo, 20, 400) ||
        !r.integer(j, "", "stepsPerBeat", m.stepsPerBeat, 1, 16) ||
        !r.boolean(j, "", "loop", m.loop) || !r.number(j, "", "volume", m.volume, 0, 4))
        return false;

    std::map<std::string, SynthPart> instruments;
    auto ins = j.find("instruments");
    if (ins == j.end() || !ins->is_object() || ins->empty())
        return r.fail("/instruments", "expected an object of named instruments");
    for (auto& [name, value] : ins->items()) {
        SynthPart p;
        if (!readSynthPart(value, file, "/instruments/" + name, p, error)) return false;
        instruments[name] = p;
    }

    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array() || tracks->empty())
        return r.fail("/tracks", "expected a list of tracks");
    for (size_t i = 0; i < tracks->size(); ++i) {
        const json& t = (*tracks)[i];
        const std::string at = "/tracks/" + std::to_string(i);
        MusicTrack track;
        int repeat = 1;
        if (!r.object(t, at, {"instrument", "notes", "repeat", "volume"}) ||
            !r.integer(t, at, "repeat", repeat, 1, 1000) ||
            !r.number(t, at, "volume", track.volume, 0, 4))
            return false;
        auto in = t.find("instrument");
        if (in == t.end() || !in->is_string())
            return r.fail(at + "/instrument", "expected an instrument name");
        auto found = instruments.find(in->get<std::string>());
        if (found == instruments.end())
            return r.fail(at + "/instrument",
                          "no instrument named \"" + in->get<std::string>() + "\"");
        track.instrument = found->second;
        auto notes = t.find("notes");
        if (notes == t.end() || !notes->is_string())
            return r.fail(at + "/notes", "expected a string of notes");
        if (!readNotes(r, at + "/notes", notes->get<std::string>(), repeat, track)) return false;
        m.tracks.push_back(std::move(track));
    }
    // The length depends on the longest track, so it can be tested only once all are read. The
    // limit bounds the piece's buffer at 5,292,000 samples, before tails.
    if (m.seconds() > 120) return r.fail("/tracks", "a piece may last at most 120 s");
    out = std::move(m);
    return true;
}

namespace {

size_t pieceFrames(const MusicPattern& music) {
    return static_cast<size_t>(std::lround(music.seconds() * Pcm::kSampleRate));
}

// Calls note(voice, frequency, gate, offset) for every note of the piece, in the order they
// are mixed.
template <class F>
void forEachNote(const MusicPattern& music, F&& note) {
    const float step = music.stepSeconds();
    for (const MusicTrack& track : music.tracks) {
        SynthPart voice = track.instrument;
        // The three volumes are folded into a copy of the instrument, leaving the pattern
        // unchanged: 0.3 in the instrument, 1 on the track and 0.7 on the piece give 0.21.
        voice.volume *= track.volume * music.volume;
        for (const MusicNote& n : track.notes) {
            // Worked out from the piece's start for each note, so rounding does not build up. At
            // tempo 120 with 4 steps a beat a step is 5512.5 samples: step 1 starts at 5513 and
            // step 2 at 11025.
            const size_t offset = static_cast<size_t>(
                std::lround(static_cast<float>(n.step) * step * Pcm::kSampleRate));
            // A drum (or any instrument with a duration of its own) sounds for that long
            // whatever the note's length: a kick does not ring for a whole bar.
            const float gate = voice.duration >= 0
                                   ? std::max(voice.duration - voice.envelope.release, 0.0f)
                                   : static_cast<float>(n.steps) * step;
            // The release is taken out of an instrument's own duration: 0.3 s with a release of
            // 0.08 s gives a gate of 0.22 s, and a release longer than the duration gives 0.
            note(voice, n.frequency, gate, offset);
        }
    }
}

}  // namespace

size_t musicFrames(const MusicPattern& music) {
    const size_t length = pieceFrames(music);
    // A loop's tails are folded back inside the piece, so they add no length.
    if (music.loop && length > 0) return length;
    size_t frames = length;
    forEachNote(music, [&](const SynthPart& voice, float, float gate, size_t offset) {
        // The furthest end wins, not the last note's: in a piece of 44100 samples, a note at 33075
        // that lasts 15000 makes the result 48075.
        if (const size_t n = partFrames(voice, gate)) frames = std::max(frames, offset + n);
    });
    return frames;
}

std::vector<float> renderMusic(const MusicPattern& music) {
    const size_t length = pieceFrames(music);
    std::vector<float> mix(length, 0.0f);
    forEachNote(music, [&](const SynthPart& voice, float frequency, float gate, size_t offset) {
        renderPart(voice, frequency, gate, offset, mix);
    });
    // A piece that plays once keeps its last tails; a loop folds them onto its start.
    if (music.loop && mix.size() > length && length > 0) {
        // The modulo lets a tail longer than the loop wrap more than once: with a length of 1000,
        // sample 2300 is added to sample 300. The fold has to come before the resize, which drops
        // the tail.
        for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
        mix.resize(length);
    }
    return mix;
}

}  // namespace tf
