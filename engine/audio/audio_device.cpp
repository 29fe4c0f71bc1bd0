/*
 * Holds the OpenAL backend, or a null pointer that stands for silence and that the queries test
 * before use. Failing to open an output is no error: the constructor logs the problem and leaves
 * the pointer null. The current device is a plain pointer that owns nothing, so the destructor has
 * to clear it.
 */
#include "engine/audio/audio_device.h"

#include <stdexcept>

#include "engine/audio/al_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

AudioDevice* g_current = nullptr;

}  // namespace

AudioDevice::AudioDevice(const std::string& deviceName) {
  std::string problem;
  _backend = AlBackend::OpenOutput(deviceName, problem);
  if (_backend == nullptr) FallBackToSilence(problem);
}

AudioDevice::AudioDevice(SilentOutput) {}

AudioDevice::AudioDevice(LoopbackOutput loopback) {
  std::string problem;
  _backend = AlBackend::OpenLoopback(loopback.sampleRate, problem);
  if (_backend == nullptr) FallBackToSilence(problem);
}

AudioDevice::~AudioDevice() {
  // Destroying some other device must leave the current one in place.
  if (g_current == this) g_current = nullptr;
}

void AudioDevice::FallBackToSilence(const std::string& problem) {
  Log::Info("Audio: no sound device ({}); the game runs silent", problem);
}

bool AudioDevice::IsLoopback() const { return _backend != nullptr && _backend->IsLoopback(); }

int AudioDevice::SampleRate() const { return _backend != nullptr ? _backend->SampleRate() : 0; }

std::string AudioDevice::Name() const { return _backend != nullptr ? _backend->DeviceName() : std::string(); }

std::vector<float> AudioDevice::Render(int frames) {
  if (!IsLoopback()) throw std::logic_error("AudioDevice::Render needs a loopback device");
  // Two floats per frame: 441 frames make 882. A negative count would become a huge size when
  // cast, so it counts as zero.
  std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2, 0.0F);
  _backend->Render(out.data(), frames);
  return out;
}

AudioDevice& AudioDevice::Current() {
  static AudioDevice silence{SilentOutput{}};
  return g_current != nullptr ? *g_current : silence;
}

void AudioDevice::SetCurrent(AudioDevice* device) { g_current = device; }

}  // namespace engine
