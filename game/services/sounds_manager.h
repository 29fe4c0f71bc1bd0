// The one place that plays audio: music with cross-fades, one-shot effects with a random pitch,
// and the looping sand-pouring sound; the player's music and effects volumes persist.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/sand/grain_type.h"
#include "game/services/game_sounds.h"

namespace engine {
class AudioSource;
class Random;
class Settings;
}  // namespace engine

namespace game {

class SoundsManager : public engine::Component, public engine::Injectable, public GameSounds {
 public:
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  static constexpr const char* SoundVolumeKey = "SoundVolume";

  // The game's clips as the build makes them, by file stem, in build/<preset>/generated/sounds.
  struct Clips {
    engine::AudioClip teleport;
    std::vector<engine::AudioClip> bomb;
    engine::AudioClip buttonPositive, buttonNegative, buttonLight, star, hit, sand;
    engine::AudioClip levelSelect, titleScreen, game1, victory;
  };
  // A clip that cannot be read is logged with its file and stays silent.
  static Clips LoadClips(const std::string& folder = DefaultFolder());
  static std::string DefaultFolder();

  void Inject(engine::Container& container) override;
  // Clips may arrive after start (decoded beside the first frames): the music asked for
  // meanwhile starts then.
  void SetClips(Clips clips);
  void SetSettings(engine::Settings* settings) { _settings = settings; }

  // The volumes as stored (full where nothing is), applied at once; nothing is written.
  void RestoreStoredVolumes();
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float volume);
  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float volume);

  void PlayButtonPositive() override { Play(_clips.buttonPositive, 0.75F, 1.25F); }
  void PlayButtonNegative() override { Play(_clips.buttonNegative, 0.75F, 1.25F); }
  void PlayButtonLight() override { Play(_clips.buttonLight, 0.75F, 1.0F); }
  void PlayTeleport() override { Play(_clips.teleport, 0.75F, 1.25F); }
  void PlayBomb() override { Play(_clips.bomb, 0.5F, 1.0F); }
  void PlayStar() override { Play(_clips.star, 0.75F, 1.0F); }
  void PlayHit() override { Play(_clips.hit, 0.75F, 1.25F); }
  void Play(const std::vector<engine::AudioClip>& clips, float minPitch, float maxPitch);
  void Play(const engine::AudioClip& clip, float minPitch, float maxPitch);

  void PlayTitleScreenMusic() { PlayTrack(&Clips::titleScreen, true, 1.0F); }
  void PlayLevelSelectMusic() { PlayTrack(&Clips::levelSelect, true, 1.0F); }
  void PlayGameMusic() override { PlayTrack(&Clips::game1, true, 1.0F); }
  void PlayVictoryMusic() override { PlayTrack(&Clips::victory, false, 0.5F); }
  void PlayMusic(const engine::AudioClip& clip, bool loop, float fadeTime);
  void FadeOutMusic(float time) override;

  void StartSand(GrainType type) override;
  void StopSand() override;
  bool SandPlaying() const override;

  engine::AudioSource& MusicSource() const { return *_musicAudioSource; }
  engine::AudioSource& OneShotSource() const { return *_oneShotAudioSource; }
  engine::AudioSource& SandSource() const { return *_sandAudioSource; }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct Track {
    engine::AudioClip Clips::*clip = nullptr;
    bool loop = false;
    float fadeTime = 0.0F;
  };
  void PlayTrack(engine::AudioClip Clips::*clip, bool loop, float fadeTime);
  void FadeMusicIn(const engine::AudioClip& clip, float fadeTime);
  void ApplyVolumes();
  void StoreVolume(const char* key, float volume);

  engine::AudioSource* _sandAudioSource = nullptr;
  engine::AudioSource* _oneShotAudioSource = nullptr;
  engine::AudioSource* _musicAudioSource = nullptr;
  Clips _clips;
  // The music last asked for, until it fades out.
  Track _track;
  engine::Settings* _settings = nullptr;
  engine::Random* _random = nullptr;
  float _sandMinPitch = 1.0F;
  float _sandMaxPitch = 1.0F;
  bool _stopSandAfterLoop = false;
  float _musicVolume = 1.0F;
  float _soundVolume = 1.0F;
};

}  // namespace game
