/*
 * Reads a sound's JSON into a SynthPatch and checks it on the way. readSynthPatch takes the values
 * of the whole sound, then fills the parts either from the "parts" list, through readSynthPart, or
 * from the top level itself; both ways end in readPartKeys. The two public readers build a local
 * value and hand it over only once everything has passed, so a failed read leaves the caller's
 * output as it was.
 */
#include "platform/audio/synth_patch.h"

#include <algorithm>
#include <array>

#include "platform/audio/param_reader.h"

namespace tf {

using nlohmann::json;

// The order must follow the Waveform enumerators, because readPartKeys casts a name's position to
// the enum: "saw" is at 2 and gives Waveform::Saw.
std::span<const char* const> enumNames(Waveform) {
    static constexpr std::array<const char*, 5> kNames{"sine", "square", "saw", "triangle",
                                                       "noise"};
    return kNames;
}

// A duration above 0 wins. Otherwise the latest end of a part counts: parts at 0 for 0.2 s and at
// 0.1 for 0.5 s give 0.6. A part with the default duration of -1 adds no time beyond its start, as
// its own end depends on this result.
float SynthPatch::length() const {
    if (duration > 0) return duration;
    float end = 0;
    for (const SynthPart& p : parts) end = std::max(end, p.start + std::max(p.duration, 0.0f));
    return end;
}

namespace {

constexpr float kMaxSeconds = 30;
constexpr float kMaxHz = 20000;
// Keys of one part; a file without "parts" uses them at its top level beside these two.
constexpr std::array<std::string_view, 3> kPatchKeys = {"volume", "duration", "parts"};

bool readPartKeys(ParamReader& r, const json& j, const std::string& at, SynthPart& p) {
    if (auto it = j.find("wave"); it != j.end()) {
        if (!it->is_string()) return r.fail(at + "/wave", "expected a waveform name");
        const std::string name = it->get<std::string>();
        auto names = enumNames(Waveform{});
        auto found =
            std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; });
        if (found == names.end())
            return r.fail(at + "/wave",
                          "unknown waveform \"" + name + "\" (sine, square, saw, triangle, noise)");
        p.wave = static_cast<Waveform>(found - names.begin());
    }
    if (auto it = j.find("sweep"); it != j.end()) {
        // A value that isn't a string equals neither word, so it needs no type check of its own.
        if (*it != "exponential" && *it != "linear")
            return r.fail(at + "/sweep", "expected \"exponential\" or \"linear\"");
        p.linearSweep = *it == "linear";
    }
    int seed = static_cast<int>(p.seed);
    if (!r.number(j, at, "frequency", p.frequency, 0, kMaxHz) ||
        !r.number(j, at, "frequencyEnd", p.frequencyEnd, 0, kMaxHz) ||
        !r.number(j, at, "duty", p.duty, 0.01f, 0.99f) ||
        !r.number(j, at, "noise", p.noise, 0, 1) ||
        !r.number(j, at, "lowPass", p.lowPass, 0, kMaxHz) ||
        !r.number(j, at, "lowPassEnd", p.lowPassEnd, 0, kMaxHz) ||
        !r.number(j, at, "highPass", p.highPass, 0, kMaxHz) ||
        !r.number(j, at, "resonance", p.resonance, 0.5f, 10) ||
        !r.number(j, at, "volume", p.volume, 0, 4) ||
        !r.number(j, at, "start", p.start, 0, kMaxSeconds) ||
        !r.number(j, at, "duration", p.duration, 0, kMaxSeconds) ||
        !r.integer(j, at, "seed", seed, 0, 1 << 30))
        return false;
    p.seed = static_cast<uint32_t>(seed);
    if (auto it = j.find("envelope"); it != j.end()) {
        const std::string e = at + "/envelope";
        if (!r.object(*it, e, {"attack", "decay", "sustain", "release"}) ||
            !r.number(*it, e, "attack", p.envelope.attack, 0, kMaxSeconds) ||
            !r.number(*it, e, "decay", p.envelope.decay, 0, kMaxSeconds) ||
            !r.number(*it, e, "sustain", p.envelope.sustain, 0, 1) ||
            !r.number(*it, e, "release", p.envelope.release, 0, kMaxSeconds))
            return false;
    }
    if (auto it = j.find("vibrato"); it != j.end()) {
        const std::string v = at + "/vibrato";
        if (!r.object(*it, v, {"rate", "depth"}) ||
            !r.number(*it, v, "rate", p.vibratoRate, 0, 50) ||
            !r.number(*it, v, "depth", p.vibratoDepth, 0, 1))
            return false;
    }
    // Zero passes the range check above, since the noise wave makes its samples without a
    // frequency; the other waves are stopped here.
    if (p.wave != Waveform::Noise && p.frequency <= 0)
        return r.fail(at + "/frequency", "a tone needs a frequency above 0");
    return true;
}

// The same 16 keys that readPartKeys looks up; a new one belongs in both places.
constexpr std::array<std::string_view, 16> kPartKeys = {
    "wave",    "frequency",  "frequencyEnd", "sweep",     "duty",    "noise",
    "lowPass", "lowPassEnd", "highPass",     "resonance", "vibrato", "envelope",
    "volume",  "start",      "duration",     "seed"};

}  // namespace

bool readSynthPart(const json& j, const std::string& file, const std::string& pointer,
                   SynthPart& out, std::string& error) {
    ParamReader r(file, error);
    SynthPart p;
    if (!r.object(j, pointer, kPartKeys) || !readPartKeys(r, j, pointer, p)) return false;
    out = p;
    return true;
}

bool readSynthPatch(const json& j, const std::string& file, SynthPatch& out, std::string& error) {
    ParamReader r(file, error);
    SynthPatch patch;
    if (!j.is_object()) return r.fail("", "expected an object");
    if (!r.number(j, "", "volume", patch.volume, 0, 4) ||
        !r.number(j, "", "duration", patch.duration, 0, kMaxSeconds))
        return false;
    if (auto it = j.find("parts"); it != j.end()) {
        if (!r.object(j, "", kPatchKeys)) return false;
        if (!it->is_array() || it->empty()) return r.fail("/parts", "expected a list of parts");
        for (size_t i = 0; i < it->size(); ++i) {
            SynthPart p;
            if (!readSynthPart((*it)[i], file, "/parts/" + std::to_string(i), p, error))
                return false;
            patch.parts.push_back(p);
        }
    } else {
        // One part at the top level: "volume" and "duration" belong to the sound.
        if (!r.object(j, "", kPartKeys)) return false;
        json part = j;
        // The patch already has both values. renderPatch multiplies the two volumes, so 0.5 left
        // in the part as well would play at 0.25; and without a duration the part keeps -1, which
        // runs to the sound's end whatever its start.
        part.erase("volume");
        part.erase("duration");
        SynthPart p;
        if (!readPartKeys(r, part, "", p)) return false;
        patch.parts.push_back(p);
    }
    // Catches, for instance, a single part at start 0 with no duration: its -1 counts as 0, so the
    // length is 0.
    if (patch.length() <= 0)
        return r.fail("/duration", "the sound has no length: give it a duration");
    out = std::move(patch);
    return true;
}

}  // namespace tf
