// The map's bar of interface buttons; this component serves the home button, which leaves the
// map for the title screen. (Options and story are the controller's, as the bar's builder binds.)
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace game {

class GameFlow;

class UILevelSelectButtons : public engine::Component, public engine::Injectable {
 public:
  // Requires GameFlow.
  void Inject(engine::Container& container) override;

  void OnHomeButton();

 private:
  GameFlow* _gameFlowController = nullptr;
};

}  // namespace game
