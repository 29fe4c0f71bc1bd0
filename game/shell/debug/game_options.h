// The game's page of the debug panel: unlock every level, complete the game to see its last
// story, remove the stored data, change the language, complete the running level with its
// missions met, and check that every text on screen fits its box.
#pragma once

#include <vector>

#include "engine/debug/debug_panel.h"
#include "engine/di/injectable.h"

namespace engine {
class Localization;
class Scene;
class Settings;
}  // namespace engine

namespace game {

class GameFlow;
class LevelEntries;
class LevelsManager;
class ProgressManager;
class SoundsManager;

class GameOptions : public engine::DebugOptionContainer, public engine::Injectable {
 public:
  // Needs ProgressManager, GameFlow, engine::Settings, engine::Localization and LevelEntries;
  // LevelsManager and SoundsManager are optional.
  void Inject(engine::Container& container) override;
  std::vector<engine::DebugAction> Actions() override;

  // Every level counts as unlocked; the map opens.
  void UnlockAllLevels();
  // Levels 1 onwards completed with both missions and time 0; then the title, from which the
  // last story is due.
  void FinalCutsceneTest();
  // Every stored key goes, and what the running game holds of them (language, volumes, unlocked
  // levels) returns to its default; then the title, as on a first start.
  void RemoveSaveData();
  // The running level completes with its missions met; nothing happens outside a level.
  void CompleteLevel();
  // The next available language, after the last the first; stored.
  void ChangeLanguage();
  // Logs an error for every text on screen whose lines run past its box.
  void CheckTextFit();

 private:
  ProgressManager* _progressManager = nullptr;
  GameFlow* _gameFlowController = nullptr;
  engine::Settings* _settings = nullptr;
  engine::Localization* _localization = nullptr;
  const LevelEntries* _levels = nullptr;
  LevelsManager* _levelsManager = nullptr;
  SoundsManager* _soundsManager = nullptr;
  engine::Scene* _scene = nullptr;
};

}  // namespace game
