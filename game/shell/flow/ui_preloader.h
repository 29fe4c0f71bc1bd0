// The full-screen loading overlay the flow fades in and out between screens. UIPreloader marks
// its object; Build makes the overlay: an opaque backdrop over every other canvas, with the
// game's cat asleep in the middle, that takes every press while it is shown.
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class UIPreloader : public engine::Component {
 public:
  static constexpr const char* ObjectName = "Preloader";
  // Above every screen and popup canvas.
  static constexpr int SortingOrder = 1000;

  // The overlay's canvas, shown (alpha 1) and active; its CanvasGroupFade drives it.
  static std::unique_ptr<engine::GameObject> Build();
};

}  // namespace game
