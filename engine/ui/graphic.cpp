/*
 * Gives drawing elements their rectangle, hit test and final colour. The RectTransform is looked
 * up on each call, not stored; rectTransform() adds a missing one, while canvas() and
 * SetLayoutDirty() make do without.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Called for its side effect: it adds the RectTransform if there is none.
void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) return *rect;
  return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  return rect != nullptr ? rect->RootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPosition) { return rectTransform().ContainsScreenPoint(screenPosition); }

Color Graphic::DrawColor(const DrawContext& context) const {
  // Own alpha 0.5, tint 1 and context 0.5 give 0.25. An override replaces the colour and the
  // tint's colour, but is still multiplied by this alpha.
  float alpha = _color.a * _transitionTint.a * context.Alpha();
  if (context.HasColorOverride()) {
    Color o = context.ColorOverride();
    return {o.r, o.g, o.b, o.a * alpha};
  }
  return {_color.r * _transitionTint.r, _color.g * _transitionTint.g, _color.b * _transitionTint.b, alpha};
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
