// The building blocks of every sound: band-limited oscillators, noise colours, biquad filters,
// envelopes, panning and level conversions.
#pragma once

#include <cmath>
#include <numbers>

#include "devtools/synth/random.h"

namespace devtools::synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0; }
// Equal temperament from A4 = 440 Hz, with MIDI numbering (C4 = 60).
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double CentsToRatio(double cents) { return std::pow(2.0, cents / 1200.0); }

// Constant-power pan: -1 left, 0 centre (both at -3 dB), 1 right.
struct PanGains {
  double left;
  double right;
};
PanGains Pan(double pan);

enum class Wave { Sine, Triangle, Saw, Square, Pulse, White, Pink, Brown, Pluck };

// Saw and pulse carry a polyBLEP correction at each jump, which removes most of the aliasing
// that makes naive digital waves sound harsh.
class Oscillator {
 public:
  Oscillator(Wave wave, double pulseWidth, double startPhase) : _wave(wave), _width(pulseWidth), _phase(startPhase) {}
  // One sample at `frequency` / `rate` cycles per sample.
  double Next(double increment);
  double Phase() const { return _phase; }

 private:
  Wave _wave;
  double _width;
  double _phase;
};

// Turns white noise pink (Kellet's refined filter) or brown (leaky integration), near unit peak.
// Kept apart from the generator so a loop can run it over its noise twice, like any filter.
class ColourFilter {
 public:
  explicit ColourFilter(Wave colour) : _colour(colour) {}
  double Process(double white);

 private:
  Wave _colour;
  double _b[7] = {};
  double _brown = 0.0;
};

class NoiseSource {
 public:
  NoiseSource(Wave colour, uint64_t seed) : _colour(colour), _random(seed) {}
  double Next() { return _colour.Process(_random.Bipolar()); }

 private:
  ColourFilter _colour;
  Random _random;
};

enum class FilterType { None, Lowpass, Highpass, Bandpass, Peak, LowShelf, HighShelf };

// The familiar cookbook biquad; coefficients can change every sample without clicks at the
// gentle rates envelopes sweep them.
class Biquad {
 public:
  void Set(FilterType type, double cutoff, double q, double rate, double gainDb = 0.0);
  double Process(double x) {
    double y = _b0 * x + _z1;
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return y;
  }
  void Reset() { _z1 = _z2 = 0.0; }

 private:
  double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
  double _z1 = 0.0, _z2 = 0.0;
};

class OnePoleLowpass {
 public:
  void Set(double cutoff, double rate) { _a = 1.0 - std::exp(-kTwoPi * cutoff / rate); }
  void SetCoefficient(double a) { _a = a; }
  double Process(double x) { return _y += _a * (x - _y); }

 private:
  double _a = 1.0;
  double _y = 0.0;
};

// Attack rises linearly; decay and release are the times to fall by 60 dB, exponentially, as
// struck and plucked things do. Release starts at `hold` from whatever level was reached.
struct Envelope {
  double attack = 0.002;
  double decay = 0.5;
  double sustain = 1.0;
  double release = 0.08;

  double Level(double t, double hold) const;
  // When the sound has fallen below -80 dB for good.
  double End(double hold) const;
};

}  // namespace devtools::synth
