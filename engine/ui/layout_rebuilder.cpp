/*
 * Queues the roots of changed layouts and rebuilds each one in four walks over its tree: inputs,
 * then controllers, for one axis after the other. Marking climbs to the outermost enabled group
 * and queues it once in a shared list, which RebuildPending empties before it starts. A shared
 * flag is raised while a rebuild runs, so the sizes and positions that controllers set do not
 * queue further rebuilds.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

std::vector<RectTransform*>& Pending() {
  static std::vector<RectTransform*> pending;
  return pending;
}

bool& Rebuilding() {
  static bool rebuilding = false;
  return rebuilding;
}

// Layout inputs and controllers are components; a disabled one takes no part.
template <typename T>
bool TakesPart(const T* part) {
  // LayoutInput and LayoutController do not derive from Component, so this casts across to the
  // object's other base. An implementation that is no component gives null and counts as taking
  // part.
  const auto* component = dynamic_cast<const Component*>(part);
  return component == nullptr || component->Enabled();
}

bool HasLayoutGroup(const GameObject* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  for (LayoutGroup* group : object->GetComponents<LayoutGroup>())
    if (group->Enabled()) return true;
  return false;
}

bool HasController(const GameObject& object) {
  for (LayoutController* controller : object.GetComponents<LayoutController>())
    if (TakesPart(controller)) return true;
  return false;
}

std::vector<RectTransform*> ActiveRectChildren(const GameObject& object) {
  std::vector<RectTransform*> children;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    if (RectTransform* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
  }
  return children;
}

template <typename Call>
void CalculateInputs(RectTransform& rect, Call&& call) {
  // The recursion comes before the element's own inputs, because a group's input computation may
  // read the sizes its children have just worked out.
  for (RectTransform* child : ActiveRectChildren(rect.gameObject())) CalculateInputs(*child, call);
  for (LayoutInput* input : rect.gameObject().GetComponents<LayoutInput>())
    if (TakesPart(input)) call(*input);
}

template <typename Call>
void ApplyControllers(RectTransform& rect, Call&& call) {
  std::vector<LayoutController*> controllers = rect.gameObject().GetComponents<LayoutController>();
  std::erase_if(controllers, [](const LayoutController* c) { return !TakesPart(c); });
  // Fit the element first, then arrange its children inside the fitted rectangle.
  std::stable_partition(controllers.begin(), controllers.end(),
                        [](const LayoutController* c) { return c->ControlsOwnSize(); });
  for (LayoutController* controller : controllers) call(*controller);
  for (RectTransform* child : ActiveRectChildren(rect.gameObject())) ApplyControllers(*child, call);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // A controller may force a rebuild inside a running one. Only the outermost call lowers the
  // flag, otherwise the rest of the outer rebuild would start queuing marks again.
  bool outer = !Rebuilding();
  Rebuilding() = true;
  try {
    CalculateInputs(root, [](LayoutInput& e) { e.CalculateLayoutInputHorizontal(); });
    ApplyControllers(root, [](LayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](LayoutInput& e) { e.CalculateLayoutInputVertical(); });
    ApplyControllers(root, [](LayoutController& c) { c.SetLayoutVertical(); });
  } catch (...) {
    // If the flag stayed raised after an exception, every later mark would be ignored.
    if (outer) Rebuilding() = false;
    throw;
  }
  if (outer) Rebuilding() = false;
  // Children moved by the layout carry their new places into their Transforms.
  root.ForceUpdateRectTransforms();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (Rebuilding()) return;
  RectTransform* root = &rect;
  // The climb ends at the first parent without an enabled group. For a label inside group B inside
  // group A, A is marked; if B has no group, the climb stops at the label, even though A has one.
  for (RectTransform* parent = rect.ParentRect(); parent != nullptr && HasLayoutGroup(&parent->gameObject());
       parent = parent->ParentRect())
    root = parent;
  // No group above and no controller here means that a rebuild would have nothing to arrange.
  if (root == &rect && !HasController(rect.gameObject())) return;
  std::vector<RectTransform*>& pending = Pending();
  // Several changes under one root in the same frame share a single entry and so cost one rebuild.
  if (std::find(pending.begin(), pending.end(), root) == pending.end()) pending.push_back(root);
}

void LayoutRebuilder::RebuildPending() {
  std::vector<RectTransform*> roots;
  roots.swap(Pending());
  for (RectTransform* root : roots) {
    // Inactive layouts are marked again when they come back.
    if (!root->gameObject().ActiveInHierarchy() || root->gameObject().DestroyRequested()) continue;
    ForceRebuildLayoutImmediate(*root);
  }
}

bool LayoutRebuilder::IsPending(const RectTransform& rect) {
  const std::vector<RectTransform*>& pending = Pending();
  return std::find(pending.begin(), pending.end(), &rect) != pending.end();
}

// The pending list holds plain pointers, so an entry has to go before its RectTransform does, or
// RebuildPending would follow a dangling pointer. Nothing happens if the element was not queued.
void LayoutRebuilder::Forget(const RectTransform& rect) { std::erase(Pending(), &rect); }

}  // namespace engine::ui
