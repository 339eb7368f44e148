#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf {

namespace {

constexpr float kRate = static_cast<float>(Pcm::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Cut-offs are recomputed this often while they sweep: a tan() per sample buys nothing audible.
constexpr int kFilterBlock = 16;

// Band-limits the jumps of square and saw waves; without it high notes buzz with aliasing.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A state-variable filter in its trapezoidal form: stable while its cut-off sweeps, which the
// closing low-pass of an explosion needs.
struct Svf {
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void set(float cutoff, float q) {
        const float fc = std::clamp(cutoff, 10.0f, kRate * 0.49f);
        const float g = std::tan(std::numbers::pi_v<float> * fc / kRate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns the low-pass output; `high` gets the high-pass one.
    float process(float x, float& high) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        high = x - k * v1 - v2;
        return v2;
    }
};

struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {
        if (s == 0) s = 1;
    }
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// The envelope level at `t` seconds for a key held `gate` seconds.
float envelopeAt(const Envelope& e, float t, float gate) {
    auto held = [&](float u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            const float x = 1 - u / e.decay;
            return e.sustain + (1 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < gate) return held(t);
    if (e.release <= 0) return 0;
    const float x = 1 - (t - gate) / e.release;
    return x <= 0 ? 0 : held(gate) * x * x;
}

}  // namespace

size_t partFrames(const SynthPart& part, float gate) {
    const float total = gate + part.envelope.release;
    return static_cast<size_t>(std::ceil(total * kRate));
}

void renderPart(const SynthPart& part, float frequency, float gate, size_t offset,
                std::vector<float>& mix) {
    const float f0 = frequency > 0 ? frequency : part.frequency;
    // A note keeps the instrument's sweep as a ratio, so a drum tuned up still falls the same.
    const float f1 =
        part.frequencyEnd > 0 && part.frequency > 0 ? f0 * part.frequencyEnd / part.frequency : f0;
    const float total = gate + part.envelope.release;
    const size_t n = partFrames(part, gate);
    if (n == 0) return;
    if (mix.size() < offset + n) mix.resize(offset + n, 0.0f);

    Noise noise(part.seed);
    Svf low, high;
    const bool useLow = part.lowPass > 0;
    const bool useHigh = part.highPass > 0;
    const float lowEnd = part.lowPassEnd > 0 ? part.lowPassEnd : part.lowPass;
    if (useHigh) high.set(part.highPass, part.resonance);
    // The sweep advances by a constant step (linear) or factor (exponential) per sample.
    const bool sweeps = f0 != f1;
    const double sweepStep = part.linearSweep
                                 ? (double(f1) - f0) / double(n)
                                 : std::pow(double(f1) / std::max(f0, 1e-3f), 1.0 / double(n));
    double sweptFrequency = f0;
    double phase = 0;
    float* out = mix.data() + offset;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = t / total;
        if (useLow && i % kFilterBlock == 0)
            low.set(part.lowPass * std::pow(lowEnd / part.lowPass, x), part.resonance);

        float f = static_cast<float>(sweptFrequency);
        if (sweeps)
            sweptFrequency =
                part.linearSweep ? sweptFrequency + sweepStep : sweptFrequency * sweepStep;
        if (part.vibratoDepth > 0)
            f *= 1 + part.vibratoDepth * std::sin(kTwoPi * part.vibratoRate * t);
        const float dt = f / kRate;
        const float p = static_cast<float>(phase);

        float s = 0;
        switch (part.wave) {
            case Waveform::Sine:
                s = std::sin(kTwoPi * p);
                break;
            case Waveform::Square: {
                s = p < part.duty ? 1.0f : -1.0f;
                s += polyBlep(p, dt);
                float q = p - part.duty;
                if (q < 0) q += 1;
                s -= polyBlep(q, dt);
                // A narrow pulse sits off centre; centring it keeps headroom and avoids a thump
                // when the note starts and stops.
                s -= 2 * part.duty - 1;
                break;
            }
            case Waveform::Saw:
                s = 2 * p - 1 - polyBlep(p, dt);
                break;
            case Waveform::Triangle:
                s = 4 * std::abs(p - 0.5f) - 1;
                break;
            case Waveform::Noise:
                s = noise.next();
                break;
        }
        if (part.noise > 0 && part.wave != Waveform::Noise)
            s = s * (1 - part.noise) + noise.next() * part.noise;
        if (useLow) {
            float unused;
            s = low.process(s, unused);
        }
        if (useHigh) high.process(s, s);

        out[i] += s * envelopeAt(part.envelope, t, gate) * part.volume;
        phase += dt;
        phase -= std::floor(phase);
    }
}

size_t patchFrames(const SynthPatch& patch) {
    // Parts that ring past the end are cut there.
    return static_cast<size_t>(std::ceil(patch.length() * kRate));
}

std::vector<float> renderPatch(const SynthPatch& patch) {
    const float length = patch.length();
    std::vector<float> mix(patchFrames(patch), 0.0f);
    for (const SynthPart& original : patch.parts) {
        SynthPart part = original;
        const float d = part.duration >= 0 ? part.duration : std::max(0.0f, length - part.start);
        // The part ends within its duration: the release comes out of it, after the attack.
        const float gate = std::min(d, std::max(d - part.envelope.release, part.envelope.attack));
        part.envelope.release = std::max(d - gate, 0.002f);
        part.volume *= patch.volume;
        renderPart(part, 0, gate, static_cast<size_t>(part.start * kRate), mix);
    }
    // A sound cut short by its duration fades over a few milliseconds instead of clicking.
    const size_t end = patchFrames(patch);
    if (mix.size() > end) {
        mix.resize(end);
        const size_t fade = std::min<size_t>(end, static_cast<size_t>(0.005f * kRate));
        for (size_t i = 0; i < fade; ++i)
            mix[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return mix;
}

Pcm toPcm(std::string name, const std::vector<float>& mix, float ceiling) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    const float scale = peak > ceiling ? ceiling / peak : 1.0f;
    Pcm pcm;
    pcm.name = std::move(name);
    pcm.samples.resize(mix.size());
    pcm.frames = mix.size();
    for (size_t i = 0; i < mix.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(std::lround(mix[i] * scale * 32767.0f));
    return pcm;
}

}  // namespace tf
