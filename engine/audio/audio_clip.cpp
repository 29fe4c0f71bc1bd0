/*
 * Builds the sample block behind a clip, by decoding a file or by converting floats. Both
 * factories fill a new ClipData while it is still writable, then hand it to AudioClip as a pointer
 * to const. The accessors answer for an empty clip with zeros or shared empty objects, so callers
 * need no null check.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/al_backend.h"
#include "engine/audio/clip_data.h"
#include "engine/audio/ogg_decoder.h"

namespace engine {
namespace {

// Name() and Samples() return references, so an empty clip needs objects that outlive the call.
const std::vector<int16_t> kNoSamples;
const std::string kNoName;

int16_t ToPcm16(float value) {
  // std::clamp lets NaN through, and rounding it to an integer has no defined result.
  if (!(value == value)) return 0;  // NaN
  float clamped = std::clamp(value, -1.0F, 1.0F);
  // One scale for both signs keeps 1.0 in range: -1.0 gives -32767, and 0.5 gives 16384.
  return static_cast<int16_t>(std::lround(clamped * 32767.0F));
}

}  // namespace

uint64_t ClipData::NextId() {
  static std::atomic<uint64_t> next{0};
  // Counting starts at 1, so no handed-out id equals the default 0.
  return ++next;
}

ClipData::~ClipData() {
  for (auto& device : uploadedTo)
    if (auto backend = device.lock()) backend->ReleaseClip(id);
}

AudioClip AudioClip::Load(const std::string& path) {
  DecodedAudio decoded = DecodeOggVorbis(path);
  auto data = std::make_shared<ClipData>();
  data->id = ClipData::NextId();
  data->name = std::filesystem::path(path).stem().string();
  data->channels = decoded.channels;
  data->sampleRate = decoded.sampleRate;
  data->samples = std::move(decoded.samples);
  return AudioClip(std::move(data));
}

AudioClip AudioClip::FromSamples(std::string name, const std::vector<float>& interleaved, int channels,
                                 int sampleRate) {
  if (channels < 1 || channels > 2) throw std::invalid_argument(name + ": a clip has one or two channels");
  if (sampleRate <= 0) throw std::invalid_argument(name + ": the sample rate must be positive");
  // The division drops a partial last frame: 7 stereo samples make 3 frames, and 6 samples are
  // converted.
  size_t frames = interleaved.size() / static_cast<size_t>(channels);
  if (frames == 0) throw std::invalid_argument(name + ": a clip needs at least one frame");
  auto data = std::make_shared<ClipData>();
  data->id = ClipData::NextId();
  data->name = std::move(name);
  data->channels = channels;
  data->sampleRate = sampleRate;
  data->samples.resize(frames * channels);
  std::transform(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(data->samples.size()),
                 data->samples.begin(), ToPcm16);
  return AudioClip(std::move(data));
}

const std::string& AudioClip::Name() const { return _data ? _data->name : kNoName; }
int AudioClip::Channels() const { return _data ? _data->channels : 0; }
int AudioClip::SampleRate() const { return _data ? _data->sampleRate : 0; }
// Both factories reject channel counts other than 1 and 2, so this never divides by zero.
size_t AudioClip::Frames() const { return _data ? _data->samples.size() / _data->channels : 0; }
float AudioClip::Length() const {
  return _data ? static_cast<float>(static_cast<double>(Frames()) / _data->sampleRate) : 0.0F;
}
const std::vector<int16_t>& AudioClip::Samples() const { return _data ? _data->samples : kNoSamples; }

}  // namespace engine
