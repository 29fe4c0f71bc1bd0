#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"

namespace engine {

Rect RenderContext::ScreenRect(Vector2 center, Vector2 worldSize) const {
  Vector2 c = camera.WorldToScreenPoint(center);
  float ppu = 1.0F / camera.UnitsPerPixel();
  Vector2 size = worldSize * ppu;
  return {c.x - size.x * 0.5F, c.y - size.y * 0.5F, size.x, size.y};
}

void Renderer::SetSortingLayerName(const std::string& name) {
  _sortingLayerName = name;
  _sortingLayerIndex = SortingLayers::IndexOf(name);
}

}  // namespace engine
