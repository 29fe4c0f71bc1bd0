/*
 * Computes oscillator samples, noise colouring, filter coefficients, pan gains and envelope
 * levels. The oscillator and the noise filter carry state from one sample to the next, so their
 * calls must run in signal order. Biquad::Set only prepares coefficients for the Process in the
 * header, while the envelope depends on nothing but its settings and the times passed in, so it
 * can be asked in any order.
 */
#include "devtools/synth/dsp.h"

#include <algorithm>

namespace devtools::synth {
namespace {

constexpr double kSixtyDb = 6.907755278982137;  // ln(1000)
constexpr double kMinAttack = 0.0005;
constexpr double kMinRelease = 0.003;

// The polyBLEP residual around a jump at phase 0, for a phase step of dt.
double PolyBlep(double t, double dt) {
  // The correction climbs from 0 to 1 in the step before the jump, then from -1 back to 0 in the
  // step after it. Added to a rise from -1 to 1, it makes both sides meet at 0; a falling jump
  // needs it subtracted.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

PanGains Pan(double pan) {
  double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  return {std::cos(angle), std::sin(angle)};
}

double Oscillator::Next(double dt) {
  double t = _phase;
  double value = 0.0;
  switch (_wave) {
    case Wave::Sine:
      value = std::sin(kTwoPi * t);
      break;
    case Wave::Triangle:
      value = 1.0 - 4.0 * std::abs(t - 0.5);
      break;
    case Wave::Saw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Wave::Square:
    case Wave::Pulse: {
      double width = _wave == Wave::Square ? 0.5 : std::clamp(_width, 0.05, 0.95);
      value = t < width ? 1.0 : -1.0;
      // The wave rises at phase 0 and falls at `width`, so the second correction is shifted to the
      // falling edge and subtracted.
      value += PolyBlep(t, dt) - PolyBlep(Wrap(t - width + 1.0), dt);
      // Keep the average at zero whatever the width.
      value -= 2.0 * width - 1.0;
      break;
    }
    default:
      break;
  }
  _phase = Wrap(_phase + dt);
  return value;
}

double ColourFilter::Process(double white) {
  switch (_colour) {
    case Wave::Pink: {
      _b[0] = 0.99886 * _b[0] + white * 0.0555179;
      _b[1] = 0.99332 * _b[1] + white * 0.0750759;
      _b[2] = 0.96900 * _b[2] + white * 0.1538520;
      _b[3] = 0.86650 * _b[3] + white * 0.3104856;
      _b[4] = 0.55000 * _b[4] + white * 0.5329522;
      _b[5] = -0.7616 * _b[5] - white * 0.0168980;
      double pink = _b[0] + _b[1] + _b[2] + _b[3] + _b[4] + _b[5] + _b[6] + white * 0.5362;
      // Set after the sum, so this term adds the previous sample's share.
      _b[6] = white * 0.115926;
      return pink * 0.2;
    }
    case Wave::Brown:
      _brown = 0.995 * _brown + 0.1 * white;
      return _brown * 1.5;
    default:
      return white;
  }
}

void Biquad::Set(FilterType type, double cutoff, double q, double rate, double gainDb) {
  cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
  q = std::max(q, 0.05);
  double w = kTwoPi * cutoff / rate;
  double cosW = std::cos(w);
  double alpha = std::sin(w) / (2.0 * q);
  // Half the gain in dB, because the peak applies `a` twice: 6 dB gives 1.41 here and about 2.0 at
  // the centre.
  double a = std::pow(10.0, gainDb / 40.0);
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
  switch (type) {
    case FilterType::Lowpass:
      b0 = (1.0 - cosW) / 2.0, b1 = 1.0 - cosW, b2 = b0;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case FilterType::Highpass:
      b0 = (1.0 + cosW) / 2.0, b1 = -(1.0 + cosW), b2 = b0;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case FilterType::Bandpass:  // unit gain at the centre
      b0 = alpha, b1 = 0.0, b2 = -alpha;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case FilterType::Peak:
      b0 = 1.0 + alpha * a, b1 = -2.0 * cosW, b2 = 1.0 - alpha * a;
      a0 = 1.0 + alpha / a, a1 = -2.0 * cosW, a2 = 1.0 - alpha / a;
      break;
    case FilterType::LowShelf:
    case FilterType::HighShelf: {
      double sign = type == FilterType::LowShelf ? 1.0 : -1.0;
      double root = 2.0 * std::sqrt(a) * alpha;
      b0 = a * ((a + 1.0) - sign * (a - 1.0) * cosW + root);
      b1 = sign * 2.0 * a * ((a - 1.0) - sign * (a + 1.0) * cosW);
      b2 = a * ((a + 1.0) - sign * (a - 1.0) * cosW - root);
      a0 = (a + 1.0) + sign * (a - 1.0) * cosW + root;
      a1 = -sign * 2.0 * ((a - 1.0) + sign * (a + 1.0) * cosW);
      a2 = (a + 1.0) + sign * (a - 1.0) * cosW - root;
      break;
    }
    // The old coefficients stay; on a fresh filter they pass the signal unchanged.
    case FilterType::None:
      return;
  }
  _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
}

double Envelope::Level(double t, double hold) const {
  auto shape = [this](double time) {
    double a = std::max(attack, kMinAttack);
    if (time < a) return time / a;
    double falling = std::exp(-kSixtyDb * (time - a) / std::max(decay, 1e-4));
    return sustain + (1.0 - sustain) * falling;
  };
  if (t < 0.0) return 0.0;
  if (t < hold) return shape(t);
  double r = std::max(release, kMinRelease);
  // Starting from shape(hold) avoids a step: with attack 0.1 and hold 0.05 the release falls from
  // 0.5.
  return shape(hold) * std::exp(-kSixtyDb * (t - hold) / r);
}

// Falling 60 dB takes r, so 80 dB takes 4/3 of it: a release of 0.3 s ends 0.4 s after hold. With
// no sustain the decay may get there first, and the earlier time wins.
double Envelope::End(double hold) const {
  double r = std::max(release, kMinRelease);
  double released = std::max(hold, 0.0) + r * 80.0 / 60.0;
  if (sustain > 0.0) return released;
  double decayed = std::max(attack, kMinAttack) + std::max(decay, 1e-4) * 80.0 / 60.0;
  return std::min(released, decayed);
}

}  // namespace devtools::synth
