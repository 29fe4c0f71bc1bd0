/*
 * Settles on one size per axis from the enabled layout inputs on an object. The size getters share
 * a single selection pass and differ in the value they read from each input; when no input has an
 * opinion, the result is 0. Taking part in a layout is decided separately, from the LayoutElements
 * alone.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_input.h"

namespace engine::ui {
namespace {

// An input of priority 0 reporting 80 loses to one of priority 1 reporting 120. If the latter
// reports -1 instead, 80 stands. Two inputs of equal priority reporting 80 and 100 give 100.
template <typename Read>
float Property(const RectTransform& rect, Read&& read, float fallback) {
  float value = fallback;
  // Starting at the lowest int lets inputs with negative priorities replace the fallback too.
  int bestPriority = INT_MIN;
  for (LayoutInput* input : rect.gameObject().GetComponents<LayoutInput>()) {
    const auto* component = dynamic_cast<const Component*>(input);
    if (component != nullptr && !component->Enabled()) continue;
    int priority = input->LayoutPriority();
    if (priority < bestPriority) continue;
    float v = read(*input);
    // This check has to come before bestPriority is raised, or an input without an opinion would
    // shut out those below it.
    if (v < 0.0F) continue;
    if (priority > bestPriority) {
      value = v;
      bestPriority = priority;
    } else {
      value = std::max(value, v);
    }
  }
  return value;
}

bool Horizontal(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal; }

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis) {
  return Horizontal(axis) ? Property(
                                rect, [](const LayoutInput& e) { return e.MinWidth(); }, 0.0F)
                          : Property(
                                rect, [](const LayoutInput& e) { return e.MinHeight(); }, 0.0F);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
  float preferred = Horizontal(axis) ? Property(
                                           rect, [](const LayoutInput& e) { return e.PreferredWidth(); }, 0.0F)
                                     : Property(
                                           rect, [](const LayoutInput& e) { return e.PreferredHeight(); }, 0.0F);
  // A minimum of 100 with a preferred size of 60 gives 100.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
  return Horizontal(axis) ? Property(
                                rect, [](const LayoutInput& e) { return e.FlexibleWidth(); }, 0.0F)
                          : Property(
                                rect, [](const LayoutInput& e) { return e.FlexibleHeight(); }, 0.0F);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
  // One enabled element that ignores layout is enough; priorities play no part here.
  for (LayoutElement* element : rect.gameObject().GetComponents<LayoutElement>())
    if (element->Enabled() && element->IgnoreLayout()) return false;
  return true;
}

}  // namespace engine::ui
