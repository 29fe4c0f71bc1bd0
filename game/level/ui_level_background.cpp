/*
 * Passes the theme's background from the theme manager to a UI image, which is found in Awake
 * unless one was set before.
 */
#include "game/level/ui_level_background.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "game/level/theme_manager.h"

namespace game {

void UILevelBackground::Inject(engine::Container& container) { _themeManager = &container.Resolve<ThemeManager>(); }

void UILevelBackground::Awake() {
  if (_image == nullptr) _image = gameObject().GetComponent<engine::ui::Image>();
}

void UILevelBackground::SetBackground(LevelTheme theme) {
  // Without an image the theme is not even looked up.
  if (_image != nullptr) _image->SetSprite(_themeManager->GetBackgroundForTheme(theme));
}

}  // namespace game
