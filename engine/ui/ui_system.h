// Drawing and hit testing of every canvas in a scene. Canvases draw after the world, in ascending
// sorting order (equal orders keep the scene's order); inside a canvas, elements draw parents
// before children and children in order, so the last drawn lies in front. Hit tests report the
// same order reversed: front to back.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class Graphics;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

class UISystem {
 public:
  // Active, enabled canvases that draw in their own slot, back to front.
  static std::vector<Canvas*> CanvasesInDrawOrder(Scene& scene);

  // Gives every root canvas the screen's size, rebuilds marked layouts (whole canvases whose size
  // or scale changed), and brings every element's Transform up to date.
  static void UpdateCanvases(Scene& scene, Vector2Int screenSize);
  // The same for the screen size each canvas last saw.
  static void UpdateCanvases(Scene& scene);

  // Updates the canvases for this screen and draws them over what is already drawn.
  static void Render(Scene& scene, Graphics& graphics, Vector2Int screenSize);

  // Every enabled graphic of an active object that its canvas groups leave visible, in drawing
  // order, as the canvases were last laid out.
  static std::vector<Graphic*> VisibleGraphics(Scene& scene);

  // Every active graphic that catches raycasts under the position, front to back. Alpha does not
  // matter; an element under a canvas group that does not block raycasts is passed through.
  static std::vector<RaycastResult> RaycastAll(Scene& scene, Vector2 screenPosition);
  static void RaycastAll(Scene& scene, Vector2 screenPosition, std::vector<RaycastResult>& results);
};

}  // namespace engine::ui
