// The cat's reaction to a hard knock: a hit sound and an angry face, at most once per short
// interval so that a tumble does not rattle.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/services/game_sounds.h"

namespace game {

class CatFace;

class CatEffects : public engine::Component, public engine::Injectable {
 public:
  static constexpr double MinTimeBetweenHits = 0.1;
  // Collisions must be strictly faster than this to count as a hit.
  static constexpr float MinHitSpeed = 3.0F;
  static constexpr float AngryFaceDuration = 0.5F;

  // The sounds manager is optional: without one the cat still makes its face.
  void Inject(engine::Container& container) override;
  // Null plays nothing.
  void SetSoundsManager(GameSounds* soundsManager) {
    _soundsManager = soundsManager != nullptr ? soundsManager : &GameSounds::Silent();
  }
  void SetCatFace(CatFace* catFace) { _catFace = catFace; }
  double LastTimeSoundPlayed() const { return _lastTimeSoundPlayed; }

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  CatFace* _catFace = nullptr;
  GameSounds* _soundsManager = &GameSounds::Silent();
  double _lastTimeSoundPlayed = 0.0;
};

}  // namespace game
