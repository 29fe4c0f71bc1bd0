// Until the level-completed popup exists, the end of a level leads on by itself: a moment after
// the level ends (the cat asleep in its basket), the flow goes back to the map, as the popup's
// continue button will, and the map's cat walks to the newest unlocked level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/weak_ref.h"
#include "engine/di/injectable.h"

namespace game {

class GameFlow;
class Level;
class LevelsManager;
struct LevelData;

class ContinueAfterLevelEnd : public engine::Component, public engine::Injectable {
 public:
  // How long the finished level stays on screen after its end.
  static constexpr float ContinueDelay = 1.0F;

  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(const LevelData&);
  void OnLevelUnloaded(const LevelData&);
  void OnLevelEnd();
  engine::Routine Continue();
  void Unsubscribe();

  GameFlow* _gameFlow = nullptr;
  LevelsManager* _levelsManager = nullptr;
  // Weak: on shutdown the scene may tear the level down first.
  engine::WeakRef<Level> _level;
};

}  // namespace game
