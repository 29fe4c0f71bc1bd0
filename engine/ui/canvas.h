// The root of an interface tree, drawn over the world in screen space. Its rectangle is the whole
// screen in canvas units (pixels divided by the scale factor, which a CanvasScaler on the same
// object decides). Canvases draw in ascending sortingOrder, so a higher order lies in front; a
// canvas inside another belongs to that one unless it overrides the sorting.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/matrix2d.h"

namespace engine {
class Scene;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
 public:
  // What canvases assume before the first frame tells them the real screen.
  static constexpr Vector2Int DefaultScreenSize{1280, 592};

  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Only for a canvas inside another: draw and hit-test with its own sortingOrder.
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }

  // No canvas among the parents.
  bool IsRootCanvas() const;
  // Itself when it is a root, else the outermost canvas above it.
  Canvas* RootCanvas() const;
  // Draws in its own slot among canvases: a root, or a nested canvas that overrides the sorting.
  bool DrawsSeparately() const { return IsRootCanvas() || _overrideSorting; }
  // A nested canvas that does not override takes its root's order.
  int EffectiveSortingOrder() const;

  float ScaleFactor() const { return _scaleFactor; }
  Vector2Int ScreenSize() const { return _screenSize; }
  // The canvas rectangle's size in canvas units.
  Vector2 CanvasSize() const;
  // From the root rectangle's units (relative to its pivot) to screen pixels.
  Matrix2D CanvasToScreenMatrix() const;

  // Takes the screen's size and asks the scaler, if any, for the scale factor; true when either
  // changed, or the text size did since the last call. A root canvas also places its Transform:
  // pivot at its screen point, scale the factor.
  bool UpdateScreen(Vector2Int screenSize);

  // Lays out and places every canvas of the scene for the screen size they last saw, as drawing
  // would, so that code can read fresh rectangles without waiting for a frame.
  static void ForceUpdateCanvases(Scene& scene);

 protected:
  void Awake() override;

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1.0F;
  Vector2Int _screenSize = DefaultScreenSize;
  unsigned _textScaleSeen = 0;
};

}  // namespace engine::ui
