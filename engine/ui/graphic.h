// Base of every interface element that draws: a colour, whether it catches raycasts, and the
// tint a button's state transition multiplies in (kept apart, so the element's own colour is
// never overwritten by a press). Drawing and hit testing happen in the RectTransform's rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Canvas;
class DrawContext;
class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Only the alpha of the colour.
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  Color TransitionTint() const { return _transitionTint; }
  void SetTransitionTint(Color tint) { _transitionTint = tint; }

  // Found, or added if the object has none yet.
  RectTransform& rectTransform();
  Canvas* canvas() const;

  // Draws in the context's current element map, with the context's alpha applied.
  virtual void Draw(DrawContext& context) = 0;
  // The rectangle decides, whatever the alpha: an invisible panel still stops touches.
  virtual bool Raycast(Vector2 screenPosition);

 protected:
  void Awake() override;
  // Colour times transition tint, with the canvas groups' alpha.
  Color DrawColor(const DrawContext& context) const;
  // Tells the layout that this element's preferred size may have changed.
  void SetLayoutDirty();

 private:
  Color _color = Color::White();
  Color _transitionTint = Color::White();
  bool _raycastTarget = true;
};

}  // namespace engine::ui
