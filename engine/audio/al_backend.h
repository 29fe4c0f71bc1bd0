// One open OpenAL device with its context, and every source and buffer made on it. Internal to
// engine/audio: nothing outside this folder sees OpenAL. Main thread only.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ClipData;

class AlBackend : public std::enable_shared_from_this<AlBackend> {
 public:
  // Null, with the reason in `problem`, when the device or its context cannot be made.
  static std::shared_ptr<AlBackend> OpenOutput(const std::string& deviceName, std::string& problem);
  // Renders into memory as float stereo at `sampleRate` (ALC_SOFT_loopback).
  static std::shared_ptr<AlBackend> OpenLoopback(int sampleRate, std::string& problem);

  AlBackend(const AlBackend&) = delete;
  AlBackend& operator=(const AlBackend&) = delete;
  // Deletes every source and buffer still alive, then the context and the device.
  ~AlBackend();

  bool IsLoopback() const { return _render != nullptr; }
  int SampleRate() const { return _sampleRate; }
  const std::string& DeviceName() const { return _deviceName; }

  // Makes this device's context the current one; every AL call on its objects needs it.
  void Select();
  // A source set up for flat 2D playback; 0 when the device has none left.
  unsigned CreateSource();
  void DeleteSource(unsigned source);
  // The buffer holding the clip's samples, uploaded on first use; 0 when the upload failed.
  unsigned BufferFor(const ClipData& clip);
  // The clip is gone: its buffer is no longer attached to any source and can be freed.
  void ReleaseClip(uint64_t clipId);
  // Loopback only: mixes `frames` frames of interleaved stereo into `out`.
  void Render(float* out, int frames);

 private:
  AlBackend() = default;
  bool CreateContext(const int* attributes, std::string& problem);
  void ReportOnce(const std::string& problem);

  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  LPALCRENDERSAMPLESSOFT _render = nullptr;
  int _sampleRate = 0;
  std::string _deviceName;
  bool _directChannels = false;
  bool _reported = false;
  std::unordered_map<uint64_t, unsigned> _buffers;
  std::vector<unsigned> _sources;
};

}  // namespace engine
