#include "devtools/synth/texture.h"

#include <algorithm>
#include <cmath>

namespace devtools::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One burst: windowed white noise rung through a band-pass, plus the ring's tail.
std::vector<float> Grain(Random& random, double seconds, double frequency, double q, double gain, int rate) {
  auto body = static_cast<size_t>(std::max(2.0, seconds * rate));
  auto ring = static_cast<size_t>(std::min(0.05, 4.0 * q / frequency) * rate);
  std::vector<float> out(body + ring);
  Biquad band;
  band.Set(FilterType::Bandpass, frequency, q, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    double window = 0.0;
    if (i < body) {
      double phase = static_cast<double>(i) / static_cast<double>(body - 1);
      window = 0.5 - 0.5 * std::cos(2.0 * kPi * phase);
    }
    out[i] = static_cast<float>(band.Process(random.Bipolar() * window) * gain);
  }
  return out;
}

// Integer cycles over the loop, so a flutter meets itself at the seam.
double LoopRate(double rate, double length) { return std::max(1.0, std::round(rate * length)) / length; }

}  // namespace

void RenderGrains(const GrainCloud& cloud, uint64_t seed, double length, Mixer& mixer) {
  Random random(MixSeed(seed, 0x6A41 + cloud.seed));
  double end = std::min(cloud.end, length);
  double life = end - cloud.start;
  double t = cloud.start + random.Exponential(cloud.density);
  while (t < end) {
    double envelope = mixer.Looping() ? 1.0 : cloud.envelope.Level(t - cloud.start, life);
    if (envelope > 1e-4) {
      double seconds = random.Range(cloud.duration.low, cloud.duration.high);
      double hz = random.LogRange(cloud.frequency.low, cloud.frequency.high);
      double gain = DbToGain(random.Range(cloud.gainDb.low, cloud.gainDb.high)) * envelope;
      Placement placement = cloud.placement;
      placement.pan = random.Range(cloud.pan.low, cloud.pan.high);
      mixer.Add(Grain(random, seconds, hz, cloud.q, gain, mixer.Rate()), t, placement);
    }
    t += random.Exponential(cloud.density);
  }
}

void RenderBed(const NoiseBed& bed, uint64_t seed, double length, Mixer& mixer) {
  int rate = mixer.Rate();
  double end = std::min(bed.end, length);
  double life = end - bed.start;
  if (life <= 0.0) return;
  bool loop = mixer.Looping();
  // A loop's bed covers the whole loop, its flutter whole cycles; a one-shot's fades by its envelope.
  size_t frames = loop ? mixer.Frames() : static_cast<size_t>((life + bed.envelope.release * 1.4) * rate);
  Random white(MixSeed(seed, 0xBED + bed.seed));
  std::vector<float> raw(frames);
  for (auto& s : raw) s = static_cast<float>(white.Bipolar());

  ColourFilter colour(bed.colour);
  std::vector<Biquad> filters(bed.filters.size());
  for (size_t i = 0; i < filters.size(); ++i)
    filters[i].Set(bed.filters[i].type, bed.filters[i].cutoff, bed.filters[i].q, rate, bed.filters[i].gainDb);
  std::vector<float> out(frames);
  // In a loop the colouring and the filters first run through the noise once, so their state at
  // the seam is what the end of the loop leaves.
  for (int pass = loop ? 0 : 1; pass < 2; ++pass)
    for (size_t i = 0; i < frames; ++i) {
      double x = colour.Process(raw[i]);
      for (auto& f : filters) x = f.Process(x);
      out[i] = static_cast<float>(x);
    }

  Random random(MixSeed(seed, 0xF1u + bed.seed));
  std::vector<double> phases;
  for (size_t w = 0; w < bed.wobbles.size(); ++w) phases.push_back(random.Uniform());
  double span = loop ? static_cast<double>(frames) / rate : 0.0;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    double level = loop ? 1.0 : bed.envelope.Level(t, life);
    double flutter = 1.0;
    for (size_t w = 0; w < bed.wobbles.size(); ++w) {
      double hz = loop ? LoopRate(bed.wobbles[w].rate, span) : bed.wobbles[w].rate;
      flutter += bed.wobbles[w].depth * std::sin(2.0 * kPi * (hz * t + phases[w]));
    }
    out[i] = static_cast<float>(out[i] * bed.gain * level * std::max(0.0, flutter));
  }
  mixer.Add(out, loop ? 0.0 : bed.start, bed.placement);
}

}  // namespace devtools::synth
