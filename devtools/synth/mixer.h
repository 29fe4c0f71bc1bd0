// Where rendered sounds land: a dry bus and the reverb and echo sends, in stereo. In a loop every
// write wraps around, so a note ringing past the end sounds at the start; otherwise the buses
// grow to fit.
#pragma once

#include <vector>

#include "devtools/synth/effects.h"
#include "devtools/synth/recipe.h"

namespace devtools::synth {

class Mixer {
 public:
  // `loopFrames` 0: not a loop.
  Mixer(int rate, size_t loopFrames);

  // Pans the sound and feeds the sends by the placement's levels.
  void Add(const std::vector<float>& mono, double startSeconds, const Placement& placement);

  int Rate() const { return _rate; }
  bool Looping() const { return _loopFrames > 0; }
  size_t Frames() const { return _dry.Frames(); }
  // Makes room up to `frames`, for one-shots that need their tail.
  void Extend(size_t frames);

  Stereo& Dry() { return _dry; }
  Stereo& ReverbSend() { return _reverb; }
  Stereo& EchoSend() { return _echo; }

 private:
  void Write(Stereo& bus, size_t frame, float left, float right);

  int _rate;
  size_t _loopFrames;
  Stereo _dry, _reverb, _echo;
};

}  // namespace devtools::synth
