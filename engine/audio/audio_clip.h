// A sound in memory: 16-bit PCM decoded once from an Ogg Vorbis file. Copies share the samples,
// and each sound device uploads them to one buffer the first time the clip plays there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ClipData;

class AudioClip {
 public:
  // No clip: sources given it play nothing.
  AudioClip() = default;

  // Throws std::runtime_error naming the file and the problem (missing, not Ogg Vorbis, corrupt,
  // empty, more than two channels).
  static AudioClip Load(const std::string& path);
  // Interleaved samples in -1..1 (clamped); throws std::invalid_argument for a channel count other
  // than 1 or 2, a rate that is not positive or no whole frame of samples.
  static AudioClip FromSamples(std::string name, const std::vector<float>& interleaved, int channels, int sampleRate);

  bool Valid() const { return _data != nullptr; }
  explicit operator bool() const { return Valid(); }
  // The file stem, or the name given; empty for no clip.
  const std::string& Name() const;
  int Channels() const;
  int SampleRate() const;
  size_t Frames() const;
  // Seconds.
  float Length() const;
  const std::vector<int16_t>& Samples() const;

  // Two clips are the same when they share their samples (one load, copied around).
  bool operator==(const AudioClip& other) const { return _data == other._data; }

  const std::shared_ptr<const ClipData>& Data() const { return _data; }

 private:
  explicit AudioClip(std::shared_ptr<const ClipData> data) : _data(std::move(data)) {}

  std::shared_ptr<const ClipData> _data;
};

}  // namespace engine
