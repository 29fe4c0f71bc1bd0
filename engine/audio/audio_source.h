// A component that plays audio clips: one clip with loop, volume and pitch, plus one-shots that
// overlap it and each other. The source's Volume scales its one-shots while they play; each
// one-shot keeps the Pitch it started with, so overlapping effects keep their own pitch.
// Disabling the component stops everything it plays. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AlBackend;
class AudioDevice;
class AudioVoice;

class AudioSource : public Component {
 public:
  static constexpr float MinPitch = 0.05F;
  static constexpr float MaxPitch = 4.0F;
  // One-shots that can sound at once; a further one replaces the oldest.
  static constexpr int MaxOneShots = 8;

  // Plays on AudioDevice::Current().
  AudioSource();
  explicit AudioSource(AudioDevice& device);
  ~AudioSource() override;

  const AudioClip& Clip() const { return _clip; }
  // A different clip stops the one playing; the same clip changes nothing.
  void SetClip(AudioClip clip);
  bool Loop() const { return _loop; }
  // Applies at once: clearing it lets the clip play to the end of its current pass.
  void SetLoop(bool loop);
  float Volume() const { return _volume; }
  // Clamped to 0..1; NaN is ignored.
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  // Clamped to MinPitch..MaxPitch; NaN is ignored.
  void SetPitch(float pitch);

  // Starts the clip from the beginning, also when paused or already playing.
  void Play();
  // Pauses the clip and the one-shots; UnPause resumes whatever Pause stopped.
  void Pause();
  void UnPause();
  // Stops the clip and the one-shots.
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip; 0 when stopped.
  float Time() const;

  // Plays the clip once over whatever plays, at Volume times volumeScale (clamped to 0..1).
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0F);
  // One-shots still sounding (not counting paused ones).
  int OneShotsPlaying() const;

 protected:
  void OnDisable() override;

 private:
  struct OneShot {
    std::unique_ptr<AudioVoice> voice;
    float volumeScale = 1.0F;
    uint64_t startOrder = 0;
  };

  // A stopped voice, a new one, or the oldest; null when the device gives none.
  OneShot* VoiceForOneShot();

  std::weak_ptr<AlBackend> _backend;
  std::unique_ptr<AudioVoice> _voice;
  std::vector<OneShot> _oneShots;
  AudioClip _clip;
  bool _loop = false;
  float _volume = 1.0F;
  float _pitch = 1.0F;
  uint64_t _oneShotCount = 0;
};

}  // namespace engine
