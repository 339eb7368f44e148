/*
 * Control calls change a voice's state, target volume and fade counters, and `render` acts on them
 * sample by sample, so a fade moves on only as samples are made. The frame clock (`update`) and
 * the host (`pull`) both end in `render`, which adds each voice into `mix_`, then takes the sum
 * through the master gain and the limiter to 16 bits. Gains, fades and the limiter envelope carry
 * over between blocks, so a block boundary makes no jump.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// The limiter's recovery: its gain comes back by a factor e in about 60 ms.
const float kLimiterRelease = std::exp(-1.0f / (0.06f * float(Pcm::kSampleRate)));

// Moves `now` toward `target` by at most the glide's step, so that a change of volume takes
// kGlide samples from silence to full.
float glide(float now, float target) {
    // The min and max stop the ramp exactly on the target. A change from 0.5 to 1 takes 128
    // samples, about 2.9 ms.
    constexpr float step = 1.0f / float(Mixer::kGlide);
    if (now < target) return std::min(target, now + step);
    return std::max(target, now - step);
}

}  // namespace

VoiceId Mixer::play(std::shared_ptr<const Pcm> sound, float volume, bool loop) {
    const VoiceId id = next_++;
    // A silent sound still gets an id, which simply reads as finished.
    if (!sound || sound->samples.empty()) return id;
    Voice v;
    v.sound = std::move(sound);
    v.target = std::clamp(volume, 0.0f, 1.0f);
    v.gain = v.target;  // the fade-in shapes the start; the volume needs no glide of its own
    v.loop = loop;
    voices_[id] = std::move(v);
    return id;
}

void Mixer::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.state != State::Playing) return;
    it->second.state = State::Pausing;
    // Only a Playing voice gets here: a second pause during the fade would refill the counter and
    // make the level jump back up.
    it->second.fadeOut = kStopRamp;
}

void Mixer::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.state == State::Paused) {
        v.state = State::Playing;
        v.fadeIn = kStartRamp;
        v.fresh = true;
    } else if (v.state == State::Pausing) {
        // Turned back mid-fade: rise again from where the fade had got to.
        v.state = State::Playing;
        // With 64 of 256 fade-out samples left the level is 0.25; `fadeIn` becomes 48, and 1 -
        // 48/64 is 0.25 again.
        v.fadeIn = int(float(kStartRamp) * (1.0f - float(v.fadeOut) / float(kStopRamp)));
    }
}

void Mixer::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.state == State::Paused) {
        voices_.erase(it);  // silent already
        return;
    }
    // A voice already pausing keeps what is left of its fade, so its level goes on down from where
    // it is.
    if (v.state == State::Playing) v.fadeOut = kStopRamp;
    v.state = State::Stopping;
}

bool Mixer::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // A stopping voice reads as finished at once, though it stays in the map until its fade has
    // been rendered.
    return it != voices_.end() && it->second.state != State::Stopping;
}

bool Mixer::isPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() &&
           (it->second.state == State::Paused || it->second.state == State::Pausing);
}

void Mixer::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && it->second.state != State::Stopping)
        it->second.target = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void Mixer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::update(float unscaledDt) {
    if (pulled_) return;
    owed_ += double(std::max(0.0f, unscaledDt)) * Pcm::kSampleRate;
    // The fraction is carried over: at 144 frames a second each frame owes 306.25 samples, so one
    // frame in four renders 307. The small addend keeps a sum a hair under a whole number from
    // losing a sample.
    const auto n = size_t(owed_ + 1e-6);
    owed_ -= double(n);
    if (n == 0) return;
    frame_.resize(n);
    render(frame_);
}

void Mixer::pull(std::span<int16_t> out) {
    render(out);
}

void Mixer::edge(bool start, uint64_t at, float step) {
    if (keepEdges_) edges_.push_back({at, start, step});
}

void Mixer::render(std::span<int16_t> out) {
    const size_t n = out.size();
    mix_.assign(n, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool gone = false;
        if (v.state != State::Paused) {
            const std::vector<int16_t>& s = v.sound->samples;
            const size_t len = s.size();
            for (size_t i = 0; i < n; ++i) {
                if (v.position >= len) {
                    if (!v.loop) {
                        gone = true;
                        edge(false, made_ + i, std::fabs(v.last));
                        break;
                    }
                    v.position = 0;  // a looping piece folds its tail onto its start
                }
                v.gain = glide(v.gain, v.target);
                float level = v.gain;
                if (v.fadeIn > 0) level *= 1.0f - float(v.fadeIn--) / float(kStartRamp);
                // The last sample is scaled by 1/64. A looping voice skips this, as it would dip
                // at each wrap.
                if (!v.loop && len - v.position < size_t(kStartRamp))
                    level *= float(len - v.position) / float(kStartRamp);
                if (v.state == State::Pausing || v.state == State::Stopping) {
                    if (v.fadeOut <= 0) {
                        edge(false, made_ + i, std::fabs(v.last));
                        // Must be tested before the next line overwrites the state. `position` is
                        // left alone, so a paused voice resumes at the sample it stopped at.
                        if (v.state == State::Stopping) gone = true;
                        v.state = State::Paused;
                        break;
                    }
                    level *= float(v.fadeOut--) / float(kStopRamp);
                }
                v.last = float(s[v.position++]) * (1.0f / 32768.0f) * level;
                mix_[i] += v.last;
                if (v.fresh) {
                    edge(true, made_ + i, std::fabs(v.last));
                    v.fresh = false;
                }
            }
        }
        it = gone ? voices_.erase(it) : std::next(it);
    }
    for (size_t i = 0; i < n; ++i) {
        masterGain_ = glide(masterGain_, master_);
        const float x = mix_[i] * masterGain_;
        // The envelope is never below the current peak, so the division holds the output to the
        // ceiling: a lone peak of 1.8 gets a gain of 0.5 and leaves at 0.9.
        limiterEnvelope_ = std::max(std::fabs(x), limiterEnvelope_ * kLimiterRelease);
        const float y = limiterEnvelope_ > kCeiling ? x * (kCeiling / limiterEnvelope_) : x;
        out[i] = int16_t(std::lround(std::clamp(y, -1.0f, 1.0f) * 32767.0f));
    }
    // Edges are stamped as `made_` plus an index into this block, so the count may move on only
    // after the voice loop.
    made_ += n;
    if (tap_) tap_(out);
}

}  // namespace tf
