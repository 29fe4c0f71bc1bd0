/*
 * Drives one main voice for the clip and a pool of further voices for one-shots. Volume, pause and
 * stop reach the whole pool, while pitch and loop go to the main voice alone. The pool grows on
 * demand up to MaxOneShots and is kept for reuse, since a finished voice reports Stopped and can
 * be taken again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_voice.h"

namespace engine {

AudioSource::AudioSource() : AudioSource(AudioDevice::Current()) {}

AudioSource::AudioSource(AudioDevice& device)
    : _backend(device.Backend()), _voice(std::make_unique<AudioVoice>(_backend)) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip clip) {
  // The voice stops whenever it is given a clip, so an unchanged one must not reach it.
  if (clip == _clip) return;
  _clip = std::move(clip);
  _voice->SetClip(_clip);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  _voice->SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  _volume = std::clamp(volume, 0.0F, 1.0F);
  _voice->SetGain(_volume);
  // The gains multiply: volume 0.5 with a scale of 0.8 gives 0.4.
  for (auto& shot : _oneShots) shot.voice->SetGain(_volume * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  _pitch = std::clamp(pitch, MinPitch, MaxPitch);
  _voice->SetPitch(_pitch);
}

void AudioSource::Play() { _voice->Play(); }

void AudioSource::Pause() {
  _voice->Pause();
  for (auto& shot : _oneShots) shot.voice->Pause();
}

// Resume acts on paused voices alone, so one-shots that had already ended stay silent.
void AudioSource::UnPause() {
  _voice->Resume();
  for (auto& shot : _oneShots) shot.voice->Resume();
}

void AudioSource::Stop() {
  _voice->Stop();
  for (auto& shot : _oneShots) shot.voice->Stop();
}

bool AudioSource::IsPlaying() const { return _voice->State() == VoiceState::Playing; }

bool AudioSource::IsPaused() const { return _voice->State() == VoiceState::Paused; }

float AudioSource::Time() const { return _voice->State() == VoiceState::Stopped ? 0.0F : _voice->Offset(); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // In silence a one-shot is over as soon as it starts: nothing to remember.
  if (!clip.Valid() || _backend.expired()) return;
  OneShot* found = VoiceForOneShot();
  if (found == nullptr) return;
  OneShot& shot = *found;
  shot.volumeScale = std::isnan(volumeScale) ? 1.0F : std::clamp(volumeScale, 0.0F, 1.0F);
  // A reused voice gets a new number too, which makes it the youngest when the next one has to
  // make way.
  shot.startOrder = ++_oneShotCount;
  // This also stops a voice that was taken while still sounding. Gain, pitch and loop follow
  // before Play, so nothing of the previous one-shot is heard.
  shot.voice->SetClip(clip);
  shot.voice->SetGain(_volume * shot.volumeScale);
  shot.voice->SetPitch(_pitch);
  shot.voice->SetLoop(false);
  shot.voice->Play();
}

// The pointer leads into _oneShots and holds only until the vector next grows.
AudioSource::OneShot* AudioSource::VoiceForOneShot() {
  for (auto& shot : _oneShots)
    if (shot.voice->State() == VoiceState::Stopped) return &shot;
  if (static_cast<int>(_oneShots.size()) < MaxOneShots) {
    auto voice = std::make_unique<AudioVoice>(_backend);
    // A new voice that is silent got no source from the device; it is dropped, and the search
    // falls back to the oldest.
    if (!voice->Silent()) {
      _oneShots.push_back(OneShot{std::move(voice)});
      return &_oneShots.back();
    }
  }
  if (_oneShots.empty()) return nullptr;
  // Every voice is busy (or the device has no more): the oldest one-shot makes way.
  return &*std::min_element(_oneShots.begin(), _oneShots.end(),
                            [](const OneShot& a, const OneShot& b) { return a.startOrder < b.startOrder; });
}

int AudioSource::OneShotsPlaying() const {
  return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(), [](const OneShot& shot) {
    return shot.voice->State() == VoiceState::Playing;
  }));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
