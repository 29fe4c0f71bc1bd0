// Fades a canvas group of the game screen in and out (the in-level buttons): shown means opaque
// and pressable, hidden means see-through and letting presses through.
#pragma once

#include "engine/core/component.h"
#include "game/level/level_hooks.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class CanvasGroupScreenFade : public engine::Component, public ScreenFade {
 public:
  void SetGroup(engine::ui::CanvasGroup* group) { _group = group; }

  void Show(float duration, std::function<void()> onComplete = {}) override;
  void Hide(float duration) override;

 private:
  void FadeTo(float alpha, float duration, std::function<void()> onComplete);

  engine::ui::CanvasGroup* _group = nullptr;
};

}  // namespace game
