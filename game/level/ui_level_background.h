// The picture behind a level's play field: the current theme's background.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/level/level_theme.h"

namespace engine::ui {
class Image;
}

namespace game {

class ThemeManager;

// Both collaborators are borrowed pointers and must outlive their use here. They come from the
// setters, or from Awake and Inject.
class UILevelBackground : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container& container) override;
  // An image set before Awake is kept instead of the object's own.
  void SetImage(engine::ui::Image* image) { _image = image; }
  void SetThemeManager(ThemeManager* themeManager) { _themeManager = themeManager; }

  void SetBackground(LevelTheme theme);

 protected:
  void Awake() override;

 private:
  engine::ui::Image* _image = nullptr;
  // Must be set before SetBackground runs with an image present.
  ThemeManager* _themeManager = nullptr;
};

}  // namespace game
