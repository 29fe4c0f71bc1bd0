// Shared helpers of the audio tests: synthetic clips, rendered-signal measures and a log tap.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio_test {

// A mono sine of `seconds` at 44.1 kHz.
inline AudioClip Tone(float hz, float seconds, float amplitude = 0.5F, int rate = 44100) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2.0F * 3.14159265F * hz * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::FromSamples("tone", samples, 1, rate);
}

// Root mean square of interleaved stereo frames [from, to).
inline double Rms(const std::vector<float>& stereo, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, stereo.size() / 2);
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from * 2; i < to * 2; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
  return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

inline double Peak(const std::vector<float>& stereo) {
  double peak = 0.0;
  for (float s : stereo) peak = std::max(peak, static_cast<double>(std::abs(s)));
  return peak;
}

// Frames up to and including the last one that is not silent.
inline size_t SoundingFrames(const std::vector<float>& stereo) {
  for (size_t frame = stereo.size() / 2; frame > 0; --frame)
    if (std::abs(stereo[frame * 2 - 2]) > 1e-4F || std::abs(stereo[frame * 2 - 1]) > 1e-4F) return frame;
  return 0;
}

// Upward zero crossings of the left channel per second.
inline double Frequency(const std::vector<float>& stereo, int rate) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0.0F && stereo[i] >= 0.0F) ++crossings;
  return crossings / (static_cast<double>(stereo.size() / 2) / rate);
}

// Collects every log line while it lives, and keeps the test output quiet.
class LogTap {
 public:
  LogTap() {
    Log::SetQuiet(true);
    _id = Log::AddListener([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogTap() {
    Log::RemoveListener(_id);
    Log::SetQuiet(false);
  }
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;

  std::vector<std::string> lines;

 private:
  int _id = 0;
};

}  // namespace engine::audio_test
