/*
 * Shows the current theme's picture through a SpriteRenderer and keeps it fitted to the camera.
 * Awake provides the renderer, SetBackground swaps the picture, and LateUpdate fits it again.
 */
#include "game/level/themes/ui_level_background.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/themes/theme_manager.h"

namespace game {

void UILevelBackground::Inject(engine::Container& container) {
  _themeManager = container.TryResolve<ThemeManager>();
  _camera = &container.Resolve<engine::Camera>("MainCamera");
}

void UILevelBackground::Awake() {
  _renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  // Added when missing, so the game object needs no renderer set up beforehand.
  if (_renderer == nullptr) _renderer = &gameObject().AddComponent<engine::SpriteRenderer>();
  _renderer->SetSortingLayerName("Background");
}

void UILevelBackground::LateUpdate() {
  // Repeated because the camera's view can change after the picture was set.
  if (_camera != nullptr && _renderer != nullptr) _renderer->CoverView(*_camera);
}

void UILevelBackground::Clear() {
  if (_renderer != nullptr) _renderer->SetSprite(nullptr);
}

void UILevelBackground::SetBackground(LevelTheme theme) {
  // A call before Awake is dropped, not remembered.
  if (_renderer == nullptr || _themeManager == nullptr) return;
  _renderer->SetSprite(_themeManager->GetBackgroundForTheme(theme));
  // Covers the view at once, so the first frame of a level never shows the old picture's size.
  if (_camera != nullptr) _renderer->CoverView(*_camera);
}

}  // namespace game
