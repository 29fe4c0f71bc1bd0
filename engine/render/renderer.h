// Base of every component that draws: a sorting layer, an order within it and a Draw call.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class Graphics;

struct RenderContext {
  Graphics& graphics;
  const Camera& camera;
  // Screen rectangle of a world-space box centred on `center`.
  Rect ScreenRect(Vector2 center, Vector2 worldSize) const;
  // Whether a screen rectangle, turned any way about its centre, may touch the camera's pixels.
  bool MayBeVisible(Rect screen) const;
};

class Renderer : public Component {
 public:
  const std::string& SortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(const std::string& name);
  int SortingLayerIndex() const { return _sortingLayerIndex; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  virtual void Draw(RenderContext& context) = 0;

 private:
  std::string _sortingLayerName = "Default";
  int _sortingLayerIndex = 4;
  int _sortingOrder = 0;
};

}  // namespace engine
