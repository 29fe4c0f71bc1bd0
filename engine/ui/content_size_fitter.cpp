/*
 * Resizes an element, axis by axis, to the minimum or preferred size that LayoutUtility reports
 * for that same element. Both layout passes end in one helper. Changing a mode or switching the
 * component on or off only marks the element for rebuild; the size itself is written in the layout
 * passes.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void Fit(RectTransform* rect, RectTransform::Axis axis, ContentSizeFitter::FitMode mode) {
  // An unconstrained axis returns before anything is written, so it keeps the size it has.
  if (rect == nullptr || mode == ContentSizeFitter::FitMode::Unconstrained) return;
  float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                           : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  // Setting the same mode again asks for no rebuild.
  if (mode == _horizontal) return;
  _horizontal = mode;
  MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == _vertical) return;
  _vertical = mode;
  MarkDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
  Fit(gameObject().GetComponent<RectTransform>(), RectTransform::Axis::Horizontal, _horizontal);
}

void ContentSizeFitter::SetLayoutVertical() {
  Fit(gameObject().GetComponent<RectTransform>(), RectTransform::Axis::Vertical, _vertical);
}

void ContentSizeFitter::MarkDirty() {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
