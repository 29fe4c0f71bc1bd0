// Noise textures: clouds of tiny filtered bursts, and continuous beds of filtered noise.
#pragma once

#include "devtools/synth/mixer.h"
#include "devtools/synth/recipe.h"

namespace devtools::synth {

// `length` is the clip's (or loop's) length; clouds and beds without an end stop there.
void RenderGrains(const GrainCloud& cloud, uint64_t seed, double length, Mixer& mixer);
void RenderBed(const NoiseBed& bed, uint64_t seed, double length, Mixer& mixer);

}  // namespace devtools::synth
