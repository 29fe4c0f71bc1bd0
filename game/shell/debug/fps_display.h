// The frame rate in the bottom-left corner of the screen while the debug panel is enabled: "fps: 30", from the
// frame time smoothed over about ten frames, refreshed on the first frame and then once a second.
#pragma once

#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine {
class DebugPanel;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component, public engine::Injectable {
 public:
  static constexpr float Smoothing = 0.1F;
  static constexpr float RefreshInterval = 1.0F;
  static constexpr const char* CanvasName = "FPSDisplay";
  // Above every overlay; the debug panel itself is drawn above the canvases.
  static constexpr int SortingOrder = 90;

  void SetText(engine::ui::Text* text) { _text = text; }
  // The panel decides whether the label is shown; without one it always is.
  void Inject(engine::Container& container) override;
  // One rendered frame of frameTime seconds.
  void Tick(float frameTime);

  // The canvas with the label in its corner, not yet in a scene.
  static std::unique_ptr<engine::GameObject> Build();

 protected:
  void Update() override;

 private:
  engine::ui::Text* _text = nullptr;
  engine::DebugPanel* _panel = nullptr;
  float _deltaTime = 0.0F;
  float _updateTimer = std::numeric_limits<float>::max();
};

}  // namespace game
