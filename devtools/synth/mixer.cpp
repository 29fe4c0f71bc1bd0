/*
 * Pans each mono sound into a dry stereo bus and adds scaled copies to the reverb and echo sends,
 * growing the three buses together for one-shots and wrapping frames around their fixed length for
 * loops.
 */
#include "devtools/synth/mixer.h"

#include <cmath>

namespace devtools::synth {

Mixer::Mixer(int rate, size_t loopFrames)
    : _rate(rate), _loopFrames(loopFrames), _dry(loopFrames), _reverb(loopFrames), _echo(loopFrames) {}

void Mixer::Extend(size_t frames) {
  // A loop keeps its length, since Write wraps by it; one-shot buses only grow.
  if (Looping() || frames <= _dry.Frames()) return;
  _dry.Resize(frames);
  _reverb.Resize(frames);
  _echo.Resize(frames);
}

void Mixer::Write(Stereo& bus, size_t frame, float left, float right) {
  // In a loop of 48000 frames, frame 48010 lands on frame 10.
  if (Looping()) frame %= _loopFrames;
  bus.left[frame] += left;
  bus.right[frame] += right;
}

void Mixer::Add(const std::vector<float>& mono, double startSeconds, const Placement& placement) {
  if (mono.empty()) return;
  // Clamped first, because a negative value has no valid size_t.
  auto start = static_cast<size_t>(std::llround(std::max(0.0, startSeconds) * _rate));
  Extend(start + mono.size());
  PanGains gains = Pan(placement.pan);
  auto reverb = static_cast<float>(placement.reverb);
  auto echo = static_cast<float>(placement.echo);
  for (size_t i = 0; i < mono.size(); ++i) {
    float l = mono[i] * static_cast<float>(gains.left);
    float r = mono[i] * static_cast<float>(gains.right);
    Write(_dry, start + i, l, r);
    if (reverb > 0.0F) Write(_reverb, start + i, l * reverb, r * reverb);
    if (echo > 0.0F) Write(_echo, start + i, l * echo, r * echo);
  }
}

}  // namespace devtools::synth
