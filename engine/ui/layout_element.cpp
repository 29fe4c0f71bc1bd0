/*
 * Stores an element's layout overrides and marks the affected layout, but only when a value really
 * changes, so setting the same size every frame causes no rebuild.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignore == _ignoreLayout) return;
  _ignoreLayout = ignore;
  MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
  if (priority == _layoutPriority) return;
  _layoutPriority = priority;
  MarkDirty();
}

void LayoutElement::Set(float& field, float value) {
  if (field == value) return;
  field = value;
  MarkDirty();
}

void LayoutElement::MarkDirty() {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  // An element leaving or joining the layout changes its parent's arrangement, not its own.
  RectTransform* parent = rect->ParentRect();
  // Without a parent RectTransform the element itself is marked, which queues a rebuild only if it
  // carries an active controller.
  LayoutRebuilder::MarkLayoutForRebuild(parent != nullptr ? *parent : *rect);
}

}  // namespace engine::ui
