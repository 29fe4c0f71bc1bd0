// What a finger on the interface tells the elements it touches. A component takes part by
// deriving from the handler of each notification it wants. A notification goes to the front-most
// element under the finger, or to the nearest of its parents that handles it, so a button's label
// passes touches on to its button.
//
// For one finger: down goes to the element pressed; up goes to that same element wherever the
// finger is lifted; click follows up when the finger is lifted over the element that got the down.
// A drag handler under the finger gets begin-drag once the finger has moved far enough (at once
// when it asks for no threshold), then drag on every move and end-drag when the finger lifts; a
// drag that another element takes over ends the press without a click.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  // The finger's index, stable while it is down.
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // What the finger is over now, and what it was over when it went down.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The element that got the down (or the click handler standing in for it), and the dragged one.
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag handler may clear this in its potential-drag call to start dragging at the first move.
  bool useDragThreshold = true;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void HandlePointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void HandlePointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void HandlePointerClick(PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // When a finger goes down over it, before any move.
  virtual void HandleInitializePotentialDrag(PointerEventData& /*data*/) {}
  virtual void HandleBeginDrag(PointerEventData& /*data*/) {}
  virtual void HandleDrag(PointerEventData& data) = 0;
  virtual void HandleEndDrag(PointerEventData& /*data*/) {}
};

}  // namespace engine::ui
