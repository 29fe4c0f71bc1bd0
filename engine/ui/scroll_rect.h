// A scroll view: content larger than its viewport, moved by dragging a finger, that glides on
// after the finger lifts and slows down, and never leaves the viewport uncovered.
//
// The component sits on the viewport element (which needs a raycast target so fingers reach it);
// the content is a direct child. Dragging goes through the UIEventSystem, so a press that moves
// less than its drag threshold stays a press and a tap for whatever lies under the finger; only
// a longer move scrolls. While dragging, the content's velocity follows the finger's last moves;
// after release it decays by DecelerationRate per second. At the edges a Clamped view stops dead,
// an Elastic one lets the content stretch a little past the edge under the finger and springs
// back within Elasticity seconds. All motion runs on game time in Update, so fixed frames give
// the same scroll every run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public DragHandler {
 public:
  enum class MovementType { Clamped, Elastic };

  // Fraction of the velocity kept after one second of gliding.
  float DecelerationRate = 0.135F;
  // Seconds an elastic view takes to spring back from past an edge.
  float Elasticity = 0.1F;
  // Below this speed (canvas units per second) a glide stops.
  float StopSpeed = 1.0F;
  // A press on content gliding faster than this only catches it (canvas units per second).
  float CatchSpeed = 100.0F;

  // Raised with the content's anchored position whenever it moves.
  Event<Vector2> OnValueChanged;

  RectTransform* Content() const { return _content; }
  void SetContent(RectTransform* content) { _content = content; }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool vertical) { _vertical = vertical; }
  MovementType GetMovementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool inertia) { _inertia = inertia; }

  // Canvas units per second.
  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) { _velocity = velocity; }
  bool Dragging() const { return _dragging; }
  // The last press landed on gliding content and stopped it: that press is no tap on what lies
  // under it, as on a phone a touch that stops a fling selects nothing.
  bool PressCaughtGlide() const { return _pressCaughtGlide; }

  // Puts the content at this anchored position, kept inside the edges, and stops any glide.
  void ScrollTo(Vector2 anchoredPosition);
  // How far the content must move (canvas units) to cover the viewport again; zero inside.
  Vector2 OffsetPastEdges() const;

  void HandleInitializePotentialDrag(PointerEventData& data) override;
  void HandleBeginDrag(PointerEventData& data) override;
  void HandleDrag(PointerEventData& data) override;
  void HandleEndDrag(PointerEventData& data) override;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  RectTransform& Viewport() const;
  // The content's rectangle in the viewport's units, from its pivot.
  Rect ContentBounds(Vector2 contentDelta) const;
  Vector2 OffsetFor(Vector2 contentDelta) const;
  Vector2 AxisMask(Vector2 v) const;
  bool PointerInViewport(const PointerEventData& data, Vector2& local) const;
  void SetContentPosition(Vector2 position);
  void Glide(float dt);
  void SpringBack(float dt, Vector2 offset);

  RectTransform* _content = nullptr;
  bool _horizontal = true;
  bool _vertical = false;
  MovementType _movementType = MovementType::Elastic;
  bool _inertia = true;

  bool _dragging = false;
  bool _pressCaughtGlide = false;
  int _dragPointer = -1;
  Vector2 _pointerStartLocal;
  Vector2 _contentStartPosition;
  Vector2 _velocity;
  // Where the content was at the end of the last Update, for the drag's velocity.
  Vector2 _previousPosition;
};

}  // namespace engine::ui
