// One playing voice: an OpenAL source, or when there is no device, a remembered state that
// answers as a source would (playing until stopped, since no time passes in silence). Internal
// to engine/audio; AudioSource is the public face. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AlBackend;

enum class VoiceState { Stopped, Playing, Paused };

class AudioVoice {
 public:
  // An expired or empty backend gives a silent voice.
  explicit AudioVoice(std::weak_ptr<AlBackend> backend);
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;
  ~AudioVoice();

  // Stops the voice; OpenAL cannot change the buffer of a source that plays.
  void SetClip(const AudioClip& clip);
  const AudioClip& Clip() const { return _clip; }
  void SetGain(float gain);
  void SetPitch(float pitch);
  void SetLoop(bool loop);

  // From the start of the clip, whatever the state; nothing without a clip.
  void Play();
  void Pause();
  void Resume();
  void Stop();
  VoiceState State() const;
  // Seconds into the clip.
  float Offset() const;
  bool Silent() const { return _source == 0; }

 private:
  // The device, while it lives; once it has closed the voice goes silent for good.
  std::shared_ptr<AlBackend> Device() const;

  std::weak_ptr<AlBackend> _backend;
  mutable unsigned _source = 0;
  AudioClip _clip;
  mutable VoiceState _silentState = VoiceState::Stopped;
};

}  // namespace engine
