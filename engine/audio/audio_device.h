// The sound output: an OpenAL device and context, or silence. Without a sound device the game
// runs silent, says so in one log line, and every audio call still works. Main thread only.
//
// Sources play on the device that was current when they were made (AudioDevice::Current(), which
// the application sets once at start-up). Headless and lockstep runs use a silent device, so
// nothing that decides the game's course can depend on audio timing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AlBackend;

// Mixes into memory instead of a sound card, so tests can measure what is played.
struct LoopbackOutput {
  int sampleRate = 44100;
};

// Plays nothing and logs nothing.
struct SilentOutput {};

class AudioDevice {
 public:
  // The named output, or the system's default when the name is empty.
  explicit AudioDevice(const std::string& deviceName = "");
  explicit AudioDevice(SilentOutput);
  explicit AudioDevice(LoopbackOutput loopback);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  // Sources still alive fall silent; if this was the current device, silence becomes current.
  ~AudioDevice();

  bool Available() const { return _backend != nullptr; }
  bool IsLoopback() const;
  // Output rate in Hz; 0 when silent.
  int SampleRate() const;
  // The OpenAL device name; empty when silent.
  std::string Name() const;

  // Loopback only: mixes the next `frames` frames and returns them as interleaved stereo floats.
  // Throws std::logic_error on any other device.
  std::vector<float> Render(int frames);

  // The device new sources play on: the one set last, or a silent one when none is set.
  static AudioDevice& Current();
  // Null goes back to silence.
  static void SetCurrent(AudioDevice* device);

  // For the audio layer's own sources.
  std::weak_ptr<AlBackend> Backend() const { return _backend; }

 private:
  void FallBackToSilence(const std::string& problem);

  std::shared_ptr<AlBackend> _backend;
};

}  // namespace engine
