/*
 * Builds the debug panel's list of game actions and carries them out on the running game. Inject
 * gathers the collaborators the actions work through, so it must come before any of them runs.
 * Actions that change progress or stored data end by loading a screen through the game flow, while
 * the others act on the current level, the language or the texts on screen.
 */
#include "game/shell/debug/game_options.h"

#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/storage/settings.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/progress/level_entries.h"
#include "game/level/progress/progress_manager.h"
#include "game/level/progress/world_type.h"
#include "game/services/game_flow.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "game/ui_helpers/text_fit.h"

namespace game {

void GameOptions::Inject(engine::Container& container) {
  _progressManager = &container.Resolve<ProgressManager>();
  _gameFlowController = &container.Resolve<GameFlow>();
  _settings = &container.Resolve<engine::Settings>();
  _localization = &container.Resolve<engine::Localization>();
  _levels = &container.Resolve<LevelEntries>();
  // These three may be missing and are then null; CompleteLevel, RemoveSaveData and CheckTextFit
  // test for that before using them.
  _levelsManager = container.TryResolve<LevelsManager>();
  _soundsManager = container.TryResolve<SoundsManager>();
  _scene = container.TryResolve<engine::Scene>();
}

std::vector<engine::DebugAction> GameOptions::Actions() {
  // The actions hold a plain pointer to this object, so it must outlive every copy of the list.
  GameOptions* self = this;
  return {{"UnlockAllLevels", "Game", [self] { self->UnlockAllLevels(); }},
          {"FinalCutsceneTest", "Game", [self] { self->FinalCutsceneTest(); }},
          {"RemoveSaveData", "Data", [self] { self->RemoveSaveData(); }},
          {"CompleteLevel", "CompleteLevel", [self] { self->CompleteLevel(); }},
          {"ChangeLanguage", "Language", [self] { self->ChangeLanguage(); }},
          {"CheckTextFit", "Interface", [self] { self->CheckTextFit(); }}};
}

void GameOptions::UnlockAllLevels() {
  // Set before the map is loaded, so that the map opens with the flag in force.
  _progressManager->SetDebugUnlockAllLevels(true);
  _gameFlowController->LoadLevelSelect(false);
}

void GameOptions::FinalCutsceneTest() {
  // The last id is left out: with a Count of 30, levels 1 to 29 are completed and 30 is not.
  for (int id = 1; id < _levels->Count(); ++id) _progressManager->CompleteLevel(WorldType::World1, id, true, true, 0.0F);
  _gameFlowController->LoadMainMenu();
}

void GameOptions::RemoveSaveData() {
  _settings->DeleteAll();
  _settings->Save();
  _progressManager->SetDebugUnlockAllLevels(false);
  // The running game forgets what it read from the store: the first language and full volumes.
  _localization->SetSelectedLocale(engine::Localization::FallbackLocaleCode);
  // Must follow DeleteAll: with the keys gone, both volumes read as their default of 1.0. The text
  // size below is likewise applied from the emptied settings.
  if (_soundsManager != nullptr) _soundsManager->RestoreStoredVolumes();
  AccessibilitySettings(*_settings).ApplyTextSize();
  engine::Log::Info("Every stored setting was removed");
  _gameFlowController->LoadMainMenu();
}

void GameOptions::CompleteLevel() {
  // A missing levels manager is treated like having no current level: the action logs and does
  // nothing.
  Level* level = _levelsManager != nullptr ? _levelsManager->CurrentLevel() : nullptr;
  if (level == nullptr || level->LevelCompleted()) {
    engine::Log::Info("No running level to complete");
    return;
  }
  level->CompleteWithMissionsMet();
}

void GameOptions::ChangeLanguage() {
  const std::vector<engine::Locale>& locales = _localization->AvailableLocales();
  const std::string current = _localization->SelectedLocale().Code;
  size_t index = 0;
  for (size_t i = 0; i < locales.size(); ++i)
    if (locales[i].Code == current) index = i;
  // Wraps round at the end: with three locales, index 2 leads to (2 + 1) % 3 = 0. If the current
  // code is not in the list, index stays 0 and the second locale is chosen.
  const std::string next = locales[(index + 1) % locales.size()].Code;
  _localization->SetSelectedLocale(next);
  // Selecting changes only the running game; this stores the choice for Initialize to restore at
  // the next start.
  LanguageManager::SetLanguage(next);
}

void GameOptions::CheckTextFit() {
  if (_scene == nullptr) return;
  int size = AccessibilitySettings(*_settings).TextSize();
  size_t checked = 0;
  std::vector<OverflowingText> overflowing = FindOverflowingTexts(*_scene, &checked);
  for (const OverflowingText& text : overflowing)
    engine::Log::Error("A text runs past its box at {} % in {}: {} \"{}\"", size,
                       _localization->SelectedLocale().Code, text.path, text.text);
  if (overflowing.empty()) engine::Log::Info("All {} texts on screen fit their boxes at {} %", checked, size);
}

}  // namespace game
