// What the flow reaches in place of the overlays until they are built: each keeps the flow's
// promises (an options overlay whose only choice is to leave, a prompt that never opens), so
// every path through the screens still leads somewhere.
#pragma once

#include <functional>

#include "engine/core/log.h"
#include "game/services/game_flow.h"
#include "game/shell/flow/screens.h"

namespace game {

// The options as far as they go today: opening them is choosing their quit button, which leaves a
// level for the map and quits from the title or the map.
class QuitOnlyOptions : public Overlay {
 public:
  explicit QuitOnlyOptions(GameFlow& flow) : _flow(flow) {}
  void Open() override {
    _flow.HideOptions();
    _flow.Quit();
  }
  void Close() override {}
  bool IsOpen() const override { return false; }

 private:
  GameFlow& _flow;
};

// The rating prompt before it exists: never due.
class NeverDueRatingPrompt : public RatingPrompt {
 public:
  void TryToShow() override {}
  void Open() override {}
  void Close() override {}
  bool IsOpen() const override { return false; }
};

}  // namespace game
