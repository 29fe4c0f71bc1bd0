/*
 * Turns voice calls into OpenAL source calls. Each operation first asks Device(), which checks
 * that the backend still lives and makes it current. Alongside, _silentState records the last
 * command, and State() answers from it when there is no source.
 */
#include "engine/audio/audio_voice.h"

#include <AL/al.h>

#include "engine/audio/al_backend.h"

namespace engine {

AudioVoice::AudioVoice(std::weak_ptr<AlBackend> backend) : _backend(std::move(backend)) {
  if (auto device = _backend.lock()) _source = device->CreateSource();
}

AudioVoice::~AudioVoice() {
  // The source goes before the clip, so the clip's buffer is never freed while attached.
  if (auto device = Device()) device->DeleteSource(_source);
}

std::shared_ptr<AlBackend> AudioVoice::Device() const {
  if (_source == 0) return nullptr;
  auto device = _backend.lock();
  if (device == nullptr) {
    // Clearing the id makes the silence permanent, and later calls return before trying the lock.
    // The members are mutable because State() and Offset() are const and also come through here.
    _source = 0;
    _silentState = VoiceState::Stopped;  // a closed device stopped everything on it
    return nullptr;
  }
  // OpenAL calls act on the current context, so with several devices open each voice must select
  // its own first.
  device->Select();
  return device;
}

void AudioVoice::SetClip(const AudioClip& clip) {
  if (auto device = Device()) {
    alSourceStop(_source);
    // Buffer 0 detaches whatever the source held.
    ALuint buffer = clip.Valid() ? device->BufferFor(*clip.Data()) : 0;
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
  }
  // Replaced only after the new buffer is attached: letting go of the last copy of the old clip
  // frees its buffer, which must not still be in use.
  _clip = clip;
  _silentState = VoiceState::Stopped;
}

void AudioVoice::SetGain(float gain) {
  if (Device()) alSourcef(_source, AL_GAIN, gain);
}

void AudioVoice::SetPitch(float pitch) {
  if (Device()) alSourcef(_source, AL_PITCH, pitch);
}

void AudioVoice::SetLoop(bool loop) {
  if (Device()) alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Play() {
  if (!_clip.Valid()) return;
  if (Device()) {
    // Play on a paused source would resume it; a rewind first makes every Play start over.
    alSourceRewind(_source);
    alSourcePlay(_source);
  }
  _silentState = VoiceState::Playing;
}

void AudioVoice::Pause() {
  // Without this check a stopped silent voice would become paused, and Resume would then start it.
  if (State() != VoiceState::Playing) return;
  if (Device()) alSourcePause(_source);
  _silentState = VoiceState::Paused;
}

void AudioVoice::Resume() {
  // OpenAL would start a stopped source from the beginning, so only a paused one may pass.
  if (State() != VoiceState::Paused) return;
  if (Device()) alSourcePlay(_source);
  _silentState = VoiceState::Playing;
}

void AudioVoice::Stop() {
  if (Device()) alSourceStop(_source);
  _silentState = VoiceState::Stopped;
}

VoiceState AudioVoice::State() const {
  if (!Device()) return _silentState;
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  // Covers a source that has ended and one that has not played yet.
  return VoiceState::Stopped;
}

float AudioVoice::Offset() const {
  if (!Device()) return 0.0F;
  ALfloat seconds = 0.0F;
  alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace engine
