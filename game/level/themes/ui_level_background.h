// The picture behind a level's play field: the current theme's background, drawn on the world's
// "Background" layer and stretched to cover the main camera's view whatever the screen's shape.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "game/level/themes/level_theme.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ThemeManager;

class UILevelBackground : public engine::Component, public engine::Injectable {
 public:
  // Resolves ThemeManager (optional: without it no picture shows) and the "MainCamera".
  void Inject(engine::Container& container) override;
  void SetThemeManager(const ThemeManager* themeManager) { _themeManager = themeManager; }
  void SetCamera(const engine::Camera* camera) { _camera = camera; }

  void SetBackground(LevelTheme theme);
  // No picture: the camera's plain colour shows.
  void Clear();
  const engine::SpriteRenderer* Renderer() const { return _renderer; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  const ThemeManager* _themeManager = nullptr;
  const engine::Camera* _camera = nullptr;
  engine::SpriteRenderer* _renderer = nullptr;
};

}  // namespace game
