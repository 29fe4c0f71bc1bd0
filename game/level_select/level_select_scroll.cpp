/*
 * Keeps a world-space map and a scroll view's content in step by converting between canvas units
 * and world units. LateUpdate calls Follow once a frame, which first sizes the content to the
 * map's length and then places this object at the content's left edge plus the margin. Both
 * SetParts and Inject must have run: until then Follow does nothing and the two conversions answer
 * 0.
 */
#include "game/level_select/level_select_scroll.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LevelSelectScroll::SetParts(engine::ui::RectTransform* uiScroll, float mapWidth, float margin) {
  _uiScroll = uiScroll;
  _mapWidth = mapWidth;
  _margin = margin;
}

void LevelSelectScroll::Inject(engine::Container& container) {
  _camera = &container.Resolve<engine::Camera>("MainCamera");
}

void LevelSelectScroll::LateUpdate() { Follow(); }

float LevelSelectScroll::WorldPerCanvasUnit() const {
  const engine::ui::Canvas* canvas = _uiScroll->RootCanvas();
  float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
  return _camera->UnitsPerPixel() * scale;
}

void LevelSelectScroll::SizeContent() {
  float width = _mapWidth / WorldPerCanvasUnit();
  engine::Vector2 size = _uiScroll->SizeDelta();
  // Only a real change re-lays the canvas.
  if (std::fabs(size.x - width) > 0.01F) _uiScroll->SetSizeDelta({width, size.y});
}

void LevelSelectScroll::Follow() {
  if (_uiScroll == nullptr || _camera == nullptr) return;
  SizeContent();
  float x = MapXForContentX(_uiScroll->AnchoredPosition().x);
  transform().SetPosition({x, 0.0F});
}

float LevelSelectScroll::MapXForContentX(float contentX) const {
  if (_uiScroll == nullptr || _camera == nullptr) return 0.0F;
  engine::Rect rect = _uiScroll->Rect();
  engine::Vector2 left = _uiScroll->LocalToScreenPoint({rect.x, 0.0F});
  float shift = (contentX - _uiScroll->AnchoredPosition().x) * WorldPerCanvasUnit();
  return _camera->ScreenToWorldPoint(left).x + shift + _margin;
}

// Takes the map's present x and turns the distance still to go into canvas units: at 0.02 world
// units each, a target 1 unit further right moves the content by 50.
float LevelSelectScroll::ContentXForMapX(float mapX) const {
  if (_uiScroll == nullptr || _camera == nullptr) return 0.0F;
  float current = _uiScroll->AnchoredPosition().x;
  return current + (mapX - MapXForContentX(current)) / WorldPerCanvasUnit();
}

}  // namespace game
