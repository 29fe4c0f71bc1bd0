// What the flow reaches in place of the story browser and the story until they are built: each
// keeps the flow's promises (a story that ends at once, a browser that never opens), so every
// path through the screens still leads somewhere.
#pragma once

#include <functional>

#include "engine/core/log.h"
#include "game/services/game_flow.h"
#include "game/shell/flow/screens.h"

namespace game {

// An overlay with nothing to show yet (the story browser): it stays shut.
class ShutOverlay : public Overlay {
 public:
  explicit ShutOverlay(const char* name) : _name(name) {}
  void Open() override { engine::Log::Info("The {} is not in this build yet", _name); }
  void Close() override {}
  bool IsOpen() const override { return false; }

 private:
  const char* _name;
};

// The story screen before the stories exist: each one ends as soon as it is shown.
class EndAtOnceStory : public StoryScreen {
 public:
  void ShowStory(StoryType, std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
};

}  // namespace game
