/*
 * Passes the home button's press on to GameFlow, which Inject must resolve first; before that a
 * press does nothing.
 */
#include "game/level_select/ui_level_select_buttons.h"

#include "engine/di/container.h"
#include "game/services/game_flow.h"

namespace game {

void UILevelSelectButtons::Inject(engine::Container& container) {
  _gameFlowController = &container.Resolve<GameFlow>();
}

void UILevelSelectButtons::OnHomeButton() {
  if (_gameFlowController != nullptr) _gameFlowController->LoadMainMenu();
}

}  // namespace game
