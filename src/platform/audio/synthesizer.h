// Renders synth parts to samples. Floating point while mixing; 16-bit at the end, scaled down
// only if the mix would clip, so loud layered sounds never wrap or square off.
#pragma once

#include <vector>

#include "platform/audio/pcm.h"
#include "platform/audio/synth_patch.h"

namespace tf {

// How many samples one note of `part` held `gate` seconds lasts, its release included.
size_t partFrames(const SynthPart& part, float gate);
// Adds one note of `part` into `mix` from sample `offset`: pitch `frequency` (Hz, 0: the
// part's own), key held `gate` seconds, then released. The buffer grows to hold the tail.
void renderPart(const SynthPart& part, float frequency, float gate, size_t offset,
                std::vector<float>& mix);
// The whole patch, at the patch volume.
std::vector<float> renderPatch(const SynthPatch& patch);
// How many samples renderPatch gives, without rendering them.
size_t patchFrames(const SynthPatch& patch);
// Converts to 16 bits; peaks above `ceiling` (of full scale) bring the whole sound down.
Pcm toPcm(std::string name, const std::vector<float>& mix, float ceiling = 0.97f);

}  // namespace tf
