#include "game/shell/debug/fps_display.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/container.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_elements.h"

namespace game {

void FPSDisplay::Inject(engine::Container& container) { _panel = container.TryResolve<engine::DebugPanel>(); }

void FPSDisplay::Update() {
  bool shown = _panel == nullptr || _panel->Enabled();
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(shown ? 1.0F : 0.0F);
  Tick(scene().time().unscaledDeltaTime);
}

void FPSDisplay::Tick(float frameTime) {
  // Smoothing from nothing would show ten times the rate at first: the first frame seeds it.
  if (_deltaTime <= 0.0F) _deltaTime = frameTime;
  _deltaTime += (frameTime - _deltaTime) * Smoothing;
  if (_updateTimer >= RefreshInterval) {
    _updateTimer = 0.0F;
    if (_text != nullptr && _deltaTime > 0.0F) {
      // Halves to even, as the rest of the game rounds.
      long fps = std::lrint(1.0F / _deltaTime);
      _text->SetText("fps: " + std::to_string(fps));
    }
  }
  _updateTimer += frameTime;
}

std::unique_ptr<engine::GameObject> FPSDisplay::Build() {
  namespace ui = engine::ui;
  std::unique_ptr<engine::GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  root->AddComponent<ui::CanvasGroup>().SetAlpha(0.0F);
  auto& display = root->AddComponent<FPSDisplay>();
  ui::RectTransform& plate = ui::CreateElement(*root, "Plate");
  // The bottom-left corner, under the debug panel: the other corners hold the screens' buttons.
  ui::Place(plate, {0.0F, 0.0F}, {10.0F, 10.0F}, {130.0F, 36.0F}, {0.0F, 0.0F});
  auto& back = plate.gameObject().AddComponent<ui::Image>();
  back.SetColor({0.0F, 0.0F, 0.0F, 0.55F});
  back.SetRaycastTarget(false);
  ui::Text& label = ui_elements::AddLabel(plate.gameObject(), "Label", 22, engine::Color::White(),
                                          ui::TextAnchor::MiddleCenter);
  ui::Stretch(label.rectTransform());
  display.SetText(&label);
  return root;
}

}  // namespace game
