/*
 * Plays through three audio sources that Awake creates as child objects, so playing and volume
 * calls need Awake to have run; SetClips may come earlier. Music requests pass from PlayTrack,
 * which remembers them, to PlayMusic, which fades the old clip out before FadeMusicIn starts the
 * new one. Effects share one source, and the sand loop has its own. Volume changes reach the
 * sources at once and the settings object too, which is saved on pause or quit.
 */
#include "game/services/sounds_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"

namespace game {
namespace {

// A failed load gives back an empty clip instead of throwing, so one bad file does not keep
// LoadClips from reading the rest.
engine::AudioClip LoadOne(const std::string& folder, const std::string& name) {
  try {
    return engine::AudioClip::Load(folder + "/" + name + ".ogg");
  } catch (const std::exception& ex) {
    engine::Log::Error("{}", ex.what());
    return {};
  }
}

}  // namespace

std::string SoundsManager::DefaultFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/sounds"; }

SoundsManager::Clips SoundsManager::LoadClips(const std::string& folder) {
  Clips c;
  c.teleport = LoadOne(folder, "teleport");
  // Variants of one effect: PlayBomb picks one of them at random each time.
  for (const char* bomb : {"bomb_1", "bomb_2", "bomb_3"}) c.bomb.push_back(LoadOne(folder, bomb));
  c.buttonPositive = LoadOne(folder, "button_positive");
  c.buttonNegative = LoadOne(folder, "button_negative");
  c.buttonLight = LoadOne(folder, "button_light");
  c.star = LoadOne(folder, "star");
  c.hit = LoadOne(folder, "hit");
  c.sand = LoadOne(folder, "sand_loop");
  c.levelSelect = LoadOne(folder, "music_map");
  c.titleScreen = LoadOne(folder, "music_title");
  c.game1 = LoadOne(folder, "music_level");
  c.victory = LoadOne(folder, "victory");
  return c;
}

void SoundsManager::Inject(engine::Container& container) { _settings = &container.Resolve<engine::Settings>(); }

// Pitch, loop and volume belong to a source, not to a clip. With separate sources the random pitch
// of an effect leaves the music and the sand alone.
void SoundsManager::Awake() {
  _random = &engine::Random::Shared();
  auto source = [this](const char* name) -> engine::AudioSource* {
    return &gameObject().CreateChild(name).AddComponent<engine::AudioSource>();
  };
  _sandAudioSource = source("SandAudioSource");
  _oneShotAudioSource = source("OneShotAudioSource");
  _musicAudioSource = source("MusicAudioSource");
}

void SoundsManager::Start() { RestoreStoredVolumes(); }

// Without settings the volumes held in the fields are kept and applied again.
void SoundsManager::RestoreStoredVolumes() {
  if (_settings != nullptr) {
    _musicVolume = _settings->GetFloat(MusicVolumeKey, 1.0F);
    _soundVolume = _settings->GetFloat(SoundVolumeKey, 1.0F);
  }
  ApplyVolumes();
}

void SoundsManager::SetMusicVolume(float volume) {
  _musicVolume = volume;
  StoreVolume(MusicVolumeKey, volume);
  ApplyVolumes();
}

void SoundsManager::SetSoundVolume(float volume) {
  _soundVolume = volume;
  StoreVolume(SoundVolumeKey, volume);
  ApplyVolumes();
}

void SoundsManager::StoreVolume(const char* key, float volume) {
  // Kept as chosen: rounding to a whole number would turn 0.4 into silence after a restart.
  // Written to disk when the application pauses or quits, not on every slider step.
  if (_settings != nullptr) _settings->SetFloat(key, volume);
}

void SoundsManager::ApplyVolumes() {
  _musicAudioSource->SetVolume(_musicVolume);
  _oneShotAudioSource->SetVolume(_soundVolume);
  _sandAudioSource->SetVolume(_soundVolume);
}

void SoundsManager::OnApplicationPause(bool paused) {
  if (paused && _settings != nullptr) _settings->Save();
}

void SoundsManager::OnApplicationQuit() {
  if (_settings != nullptr) _settings->Save();
}

void SoundsManager::Play(const std::vector<engine::AudioClip>& clips, float minPitch, float maxPitch) {
  if (clips.empty()) return;
  // With three clips this asks for Range(0, 3); the upper bound must be exclusive for the index to
  // stay within 0 to 2.
  Play(clips[static_cast<size_t>(_random->Range(0, static_cast<int>(clips.size())))], minPitch, maxPitch);
}

void SoundsManager::Play(const engine::AudioClip& clip, float minPitch, float maxPitch) {
  // The source keeps its last pitch, so a new one is drawn before every effect.
  _oneShotAudioSource->SetPitch(_random->Range(minPitch, maxPitch));
  _oneShotAudioSource->PlayOneShot(clip);
}

void SoundsManager::SetClips(Clips clips) {
  _clips = std::move(clips);
  // Music already playing is left alone. The null checks cover no music being wanted, and clips
  // that arrive before Awake has made the source.
  if (_track.clip != nullptr && _musicAudioSource != nullptr && !_musicAudioSource->IsPlaying())
    PlayMusic(_clips.*_track.clip, _track.loop, _track.fadeTime);
}

void SoundsManager::PlayTrack(engine::AudioClip Clips::*clip, bool loop, float fadeTime) {
  // Remembers which member of Clips was asked for rather than the clip itself, so that SetClips
  // can look up the same track in the new set.
  _track = {clip, loop, fadeTime};
  PlayMusic(_clips.*clip, loop, fadeTime);
}

void SoundsManager::PlayMusic(const engine::AudioClip& clip, bool loop, float fadeTime) {
  engine::AudioSource* music = _musicAudioSource;
  // A looping track that is asked for again plays on without a restart. One that does not loop,
  // such as the victory music, gets past this check and starts over.
  if (music->Clip() == clip && music->Loop() && music->IsPlaying()) return;
  engine::TweenManager& tweens = scene().tweens();
  // Fades are registered under the music source. Ending the old ones keeps two fades from writing
  // the volume at once, and an earlier request from swapping in its clip late.
  tweens.Kill(music);
  music->SetLoop(loop);
  // Nothing is heard that could be faded out, so the new clip starts right away.
  if (!music->Clip().Valid() || !music->IsPlaying()) {
    FadeMusicIn(clip, fadeTime);
    return;
  }
  // The fades run one after the other: with a fadeTime of 1.0 the old clip takes one second to
  // fall silent and the new one another second to reach full volume. The lambda holds its own copy
  // of the clip, so it does not depend on the caller's reference.
  tweens.To([music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); }, 0.0F, fadeTime, music)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, clip, fadeTime] { FadeMusicIn(clip, fadeTime); });
}

void SoundsManager::FadeMusicIn(const engine::AudioClip& clip, float fadeTime) {
  engine::AudioSource* music = _musicAudioSource;
  music->SetClip(clip);
  music->SetVolume(0.0F);
  scene()
      .tweens()
      .To([music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); }, _musicVolume, fadeTime, music)
      .SetEase(engine::Ease::Linear);
  music->Play();
}

void SoundsManager::FadeOutMusic(float time) {
  // With the track forgotten, a later SetClips does not bring back music that was meant to end.
  _track = {};
  engine::AudioSource* music = _musicAudioSource;
  scene()
      .tweens()
      .To([music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); }, 0.0F, time, music)
      .SetEase(engine::Ease::Linear)
      .OnComplete([music] { music->Pause(); });
}

// The grain type has no effect: every kind pours with the same clip, at normal pitch.
void SoundsManager::StartSand(GrainType) {
  if (_sandAudioSource->IsPlaying()) return;
  _sandMinPitch = 1.0F;
  _sandMaxPitch = 1.0F;
  _sandAudioSource->SetClip(_clips.sand);
  _sandAudioSource->SetLoop(true);
  _sandAudioSource->Play();
  _stopSandAfterLoop = false;
}

// Only ends the repetition: the current pass plays to its end, so SandPlaying can stay true for a
// while.
void SoundsManager::StopSand() { _sandAudioSource->SetLoop(false); }

bool SoundsManager::SandPlaying() const { return _sandAudioSource->IsPlaying(); }

}  // namespace game
