/*
 * Keeps one subscription to the current level's end, moved along by the levels manager's load and
 * unload events. When the level ends, a routine waits, then asks the flow for the level select.
 * Inject must run before Awake, which already uses the manager.
 */
#include "game/composition/continue_after_level_end.h"

#include "engine/di/container.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/services/game_flow.h"

namespace game {

void ContinueAfterLevelEnd::Inject(engine::Container& container) {
  _gameFlow = &container.Resolve<GameFlow>();
  _levelsManager = &container.Resolve<LevelsManager>();
}

void ContinueAfterLevelEnd::Awake() {
  _levelsManager->LevelLoadedEvent.Add(this, &ContinueAfterLevelEnd::OnLevelLoaded);
  _levelsManager->LevelUnloadedEvent.Add(this, &ContinueAfterLevelEnd::OnLevelUnloaded);
}

void ContinueAfterLevelEnd::OnDestroy() {
  Unsubscribe();
  _levelsManager->LevelLoadedEvent.Remove(this, &ContinueAfterLevelEnd::OnLevelLoaded);
  _levelsManager->LevelUnloadedEvent.Remove(this, &ContinueAfterLevelEnd::OnLevelUnloaded);
}

void ContinueAfterLevelEnd::OnLevelLoaded(const LevelData&) {
  // Lets go of the previous level first, in case no unload came between.
  Unsubscribe();
  Level* level = _levelsManager->CurrentLevel();
  if (level == nullptr) return;
  _level = engine::WeakRef<Level>(level);
  level->LevelEndEvent.Add(this, &ContinueAfterLevelEnd::OnLevelEnd);
}

void ContinueAfterLevelEnd::OnLevelUnloaded(const LevelData&) { Unsubscribe(); }

void ContinueAfterLevelEnd::Unsubscribe() {
  if (Level* level = _level.Get()) level->LevelEndEvent.Remove(this, &ContinueAfterLevelEnd::OnLevelEnd);
  // Emptied so that a repeated call, as from OnDestroy after an unload, does nothing.
  _level = {};
}

void ContinueAfterLevelEnd::OnLevelEnd() { StartRoutine(Continue()); }

engine::Routine ContinueAfterLevelEnd::Continue() {
  // Read before the wait, as an unload meanwhile empties _level; afterwards the pointer is only
  // compared, never dereferenced.
  Level* ended = _level.Get();
  co_await engine::WaitForSeconds(ContinueDelay);
  // A restart or a trip home in the meantime has already left this level.
  if (ended != nullptr && _levelsManager->CurrentLevel() == ended) _gameFlow->LoadLevelSelect(true);
}

}  // namespace game
