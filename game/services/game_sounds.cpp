/*
 * The fallback sounds are one shared object, built on first use, whose play, fade and stop calls
 * do nothing.
 */
#include "game/services/game_sounds.h"

namespace game {
namespace {

class SilentSounds final : public GameSounds {
 public:
  void PlayButtonPositive() override {}
  void PlayButtonNegative() override {}
  void PlayButtonLight() override {}
  void PlayTeleport() override {}
  void PlayBomb() override {}
  void PlayStar() override {}
  void PlayHit() override {}
  void PlayGameMusic() override {}
  void PlayVictoryMusic() override {}
  void FadeOutMusic(float) override {}
  void StartSand(GrainType) override {}
  void StopSand() override {}
  // False even right after StartSand, so a caller cannot take it as proof that pouring was
  // requested.
  bool SandPlaying() const override { return false; }
};

}  // namespace

GameSounds& GameSounds::Silent() {
  static SilentSounds silent;
  return silent;
}

}  // namespace game
