// Shows and hides a group of interface elements by fading its canvas group's alpha linearly. Every
// screen, popup and overlay fades through one of these, so they all obey the same rules:
// - showing activates the element's object first; a group already opaque (and not on its way
//   out) only gets activated, and its completion action does not run;
// - hiding turns input off at once, while the picture still fades; a group already transparent is
//   left exactly as it is, active or not;
// - a fade time of 0 reaches its end at once, and so does every fade under reduced motion.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/level/level_hooks.h"

namespace engine {
class Settings;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class CanvasGroupFade : public engine::Component, public engine::Injectable, public ScreenFade {
 public:
  // Takes the stored settings when bound, for reduced motion.
  void Inject(engine::Container& container) override;

  // The group to fade; when unset, the canvas group on the same object is taken at first use.
  void SetCanvasGroup(engine::ui::CanvasGroup* group) { _canvasGroup = group; }
  // Whether fades also activate and deactivate the element's object (true by default).
  void SetChangeObjectActive(bool change) { _changeObjectActive = change; }

  void Show(float fadeTime, std::function<void()> onComplete = {}) override;
  void Hide(float fadeTime) override;

  engine::ui::CanvasGroup& Group();

 private:
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  bool _changeObjectActive = true;
  const engine::Settings* _settings = nullptr;
};

}  // namespace game
