/*
 * Sizes the camera afresh at start and on every update, so a resized window needs no event:
 * SetSize finds the camera and picks the settings, SizeFor does the arithmetic.
 */
#include "game/shell/flow/camera_size_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

float CameraSizeController::SizeFor(const ScaleModeSettings& settings, float aspect) {
  float ratio = aspect / settings.TargetAspect;
  // With the default settings, aspect 1.08 gives ratio 0.5 and size 8.4; from 2.16 up it stays
  // 4.2.
  return ratio < 1.0F ? settings.DefaultSize / ratio : settings.DefaultSize;
}

void CameraSizeController::SetSize() {
  if (_camera == nullptr) _camera = gameObject().GetComponent<engine::Camera>();
  if (_camera == nullptr) throw std::logic_error("CameraSizeController on " + gameObject().Name() + " has no camera");
  // LevelSelect and TitleScreen share the fullscreen settings.
  const ScaleModeSettings& settings =
      _currentScaleMode == ScaleMode::Gameplay ? _borderScaleSettings : _fullscreenScaleSettings;
  engine::Vector2Int pixels = _camera->PixelSize();
  // A minimised window reports no height; keep the last size rather than divide by zero.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  _currentAspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
  _camera->SetOrthographicSize(SizeFor(settings, _currentAspect));
}

}  // namespace game
