// The sounds that level objects, tools and their interface ask for. The sounds manager plays
// them; where nothing is bound (tests, tools) Silent() plays nothing.
#pragma once

#include "game/sand/grain_type.h"

namespace game {

class GameSounds {
 public:
  virtual ~GameSounds() = default;
  static GameSounds& Silent();

  virtual void PlayButtonPositive() = 0;
  virtual void PlayButtonNegative() = 0;
  virtual void PlayButtonLight() = 0;
  virtual void PlayTeleport() = 0;
  virtual void PlayBomb() = 0;
  virtual void PlayStar() = 0;
  virtual void PlayHit() = 0;

  virtual void PlayGameMusic() = 0;
  virtual void PlayVictoryMusic() = 0;
  virtual void FadeOutMusic(float time) = 0;

  // The pouring loop of a sand tool.
  virtual void StartSand(GrainType type) = 0;
  virtual void StopSand() = 0;
  virtual bool SandPlaying() const = 0;
};

}  // namespace game
