// An instrument: one or more layers, each an oscillator (or noise, or a plucked string) shaped by
// its own envelope, filter, pitch sweep, vibrato and FM, and rendered at the note's pitch.
#pragma once

#include <string>
#include <vector>

#include "devtools/synth/dsp.h"

namespace devtools::synth {

struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decayScale = 1.0;  // the partial's decay is the envelope's times this
};

struct FilterParams {
  FilterType type = FilterType::None;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;  // 0: the cutoff stays put
  double sweepTime = 0.1;  // to get 99 % of the way to cutoffEnd
  double q = 0.707;
  double keyTrack = 0.0;  // 1: the cutoff follows the note's pitch from C4
};

struct LayerParams {
  Wave wave = Wave::Sine;
  double pulseWidth = 0.5;
  std::vector<Partial> partials;  // sines summed in place of the wave
  int unison = 1;
  double detuneCents = 0.0;  // spread of the unison voices
  double ratio = 1.0;        // of the note's frequency
  double fixedHz = 0.0;      // when set, ignores the note
  double delay = 0.0;        // seconds after the note starts
  double gain = 1.0;
  double drive = 0.0;  // tanh saturation
  Envelope envelope;
  double decayKeyTrack = 0.0;  // decays shrink by (f / C4)^-k: high notes ring shorter
  FilterParams filter;
  double fmRatio = 0.0;  // a sine modulator, for sine layers
  double fmIndex = 0.0;
  double fmIndexEnd = 0.0;
  double fmTime = 0.0;          // time constant of the index falling to fmIndexEnd; 0: constant
  double sweepSemitones = 0.0;  // the pitch starts this far off and glides to the note
  double sweepTime = 0.05;
  double vibratoRate = 0.0;
  double vibratoCents = 0.0;
  double vibratoDelay = 0.0;
  double pluckBrightness = 0.5;  // string damping: 1 bright, 0 dull
  double pluckDecay = 1.5;       // seconds to fall 60 dB
};

struct Patch {
  std::string name;
  std::vector<LayerParams> layers;
  double gain = 1.0;
  double pan = 0.0;
  double reverb = 0.0;  // send levels
  double echo = 0.0;
};

}  // namespace devtools::synth
