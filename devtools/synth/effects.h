// Effects over a stereo signal: reverb, echo, filters, saturation, compression and gain. Each
// keeps its state between calls, so a loop can be run through once to settle and then again for
// real, which makes its end flow into its start.
#pragma once

#include <memory>
#include <vector>

#include "devtools/synth/recipe.h"

namespace devtools::synth {

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;

  explicit Stereo(size_t frames = 0) : left(frames, 0.0F), right(frames, 0.0F) {}
  size_t Frames() const { return left.size(); }
  void Resize(size_t frames) {
    left.resize(frames, 0.0F);
    right.resize(frames, 0.0F);
  }
};

class Effect {
 public:
  virtual ~Effect() = default;
  // In place.
  virtual void Process(Stereo& audio) = 0;
};

// `wetOnly`: for send buses, the effect returns only what it adds.
std::unique_ptr<Effect> MakeEffect(const EffectParams& params, int rate, bool wetOnly);

// Runs the effect over a loop twice, keeping the second pass: its state at the seam is what the
// end of the loop left, as it will be when the loop plays on.
void ProcessLoop(Effect& effect, Stereo& audio);

}  // namespace devtools::synth
