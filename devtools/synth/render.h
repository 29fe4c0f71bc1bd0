// The whole clip: notes and textures mixed, sends and master effects applied, then levelled to
// the recipe's loudness without letting its peak pass the ceiling.
#pragma once

#include <string>
#include <vector>

#include "devtools/synth/recipe.h"

namespace devtools::synth {

struct Levels {
  double peakDb = -240.0;
  double loudnessDb = -240.0;  // weighted RMS of the louder parts, gated as loudness meters do
  double dcOffset = 0.0;       // largest channel mean
};

struct Rendered {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved
  double gainDb = 0.0;         // applied by levelling
  bool peakLimited = false;    // the ceiling, not the loudness target, set the gain

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// `fixedGainDb`, when given, replaces levelling: stems rendered with the full mix's gain compare.
Rendered Render(const Recipe& recipe, const double* fixedGainDb = nullptr);
Levels Measure(const std::vector<float>& interleaved, int channels, int rate);

}  // namespace devtools::synth
