// Fits the main camera's orthographic size to the screen's aspect ratio. On a screen narrower than
// the target aspect the visible width is kept (the height grows); on a wider one the height is
// kept. The level keeps its play field in view this way on any phone, and the title and the map
// fill the screen with their own settings.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace game {

class CameraSizeController : public engine::Component {
 public:
  enum class ScaleMode : int32_t { Gameplay = 0, LevelSelect = 1, TitleScreen = 2 };

  struct ScaleModeSettings {
    float DefaultSize = 4.2F;
    float TargetAspect = 2.16F;
  };

  // The camera to size; when unset, the camera on the same object is taken at the first update.
  void SetCamera(engine::Camera* camera) { _camera = camera; }
  void SetBorderScaleSettings(ScaleModeSettings settings) { _borderScaleSettings = settings; }
  void SetFullscreenScaleSettings(ScaleModeSettings settings) { _fullscreenScaleSettings = settings; }

  void SetScaleMode(ScaleMode mode) { _currentScaleMode = mode; }
  ScaleMode CurrentScaleMode() const { return _currentScaleMode; }
  float CurrentAspect() const { return _currentAspect; }

  void SetSize();
  // The orthographic size for a screen of that aspect under the settings.
  static float SizeFor(const ScaleModeSettings& settings, float aspect);

 protected:
  void Start() override { SetSize(); }
  void Update() override { SetSize(); }

 private:
  ScaleMode _currentScaleMode = ScaleMode::Gameplay;
  ScaleModeSettings _borderScaleSettings;
  ScaleModeSettings _fullscreenScaleSettings;
  float _currentAspect = 0.0F;
  engine::Camera* _camera = nullptr;
};

}  // namespace game
