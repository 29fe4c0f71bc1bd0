/*
 * Maps world boxes to screen pixels, tests them against the camera's pixel area, and keeps a
 * renderer's layer index in step with its name.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"

namespace engine {

Rect RenderContext::ScreenRect(Vector2 center, Vector2 worldSize) const {
  Vector2 c = camera.WorldToScreenPoint(center);
  float ppu = 1.0F / camera.UnitsPerPixel();
  Vector2 size = worldSize * ppu;
  return {c.x - size.x * 0.5F, c.y - size.y * 0.5F, size.x, size.y};
}

bool RenderContext::MayBeVisible(Rect screen) const {
  Vector2 c = screen.Center();
  // Half the diagonal is the farthest a corner gets from the centre at any rotation: a 30 by 40
  // rectangle reaches 25 pixels.
  float reach = 0.5F * std::hypot(screen.width, screen.height);
  Vector2Int pixels = camera.PixelSize();
  return c.x + reach >= 0.0F && c.x - reach <= static_cast<float>(pixels.x) && c.y + reach >= 0.0F &&
         c.y - reach <= static_cast<float>(pixels.y);
}

void Renderer::SetSortingLayerName(const std::string& name) {
  _sortingLayerName = name;
  _sortingLayerIndex = SortingLayers::IndexOf(name);
}

}  // namespace engine
