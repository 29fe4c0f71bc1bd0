// One interface element under a screen position, as hit testing reports it.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  // The canvas that draws the element.
  Canvas* canvas = nullptr;
  // The object's layer, to compare with PhysicsLayers::NameToLayer("UI").
  int layer = 0;
  int sortingOrder = 0;
  // Drawing position within its canvas: higher is drawn later, so lies in front.
  int depth = 0;
  Vector2 screenPosition;

  bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine::ui
