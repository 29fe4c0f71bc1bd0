/*
 * Helpers that act on a scene's objects: they destroy children, lay groups out at once and tween a
 * body's gravity. RebuildLayoutInParent climbs the parents and hands each group it finds to
 * RebuildLayout.
 */
#include "game/ui_helpers/utilities.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"

namespace game {

void Utilities::RemoveAllChildren(engine::Transform& transform) {
  engine::GameObject& object = transform.gameObject();
  engine::Scene* scene = object.GetScene();
  if (scene == nullptr) throw std::logic_error(fmt::format("RemoveAllChildren: {0} is not in a scene", object.Name()));
  // Counting upwards relies on Destroy being deferred: if a child left the list at once, the next
  // would slide into its index and be skipped.
  for (size_t i = 0; i < object.ChildCount(); ++i) scene->Destroy(object.Child(i));
}

void Utilities::RebuildLayout(engine::ui::LayoutGroup& layoutGroup) {
  layoutGroup.CalculateLayoutInputHorizontal();
  layoutGroup.CalculateLayoutInputVertical();
  layoutGroup.SetLayoutHorizontal();
  layoutGroup.SetLayoutVertical();
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutGroup.rectTransform());
}

void Utilities::RebuildLayoutInParent(engine::GameObject& object) {
  for (engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
    // Skips only this object, not the climb: an inactive object may have active parents whose
    // groups still need a rebuild.
    if (!o->ActiveInHierarchy()) continue;
    for (engine::ui::LayoutGroup* group : o->GetComponents<engine::ui::LayoutGroup>()) RebuildLayout(*group);
  }
}

engine::Tween Utilities::DOGravity(engine::Rigidbody2D& body, float endValue, float duration) {
  // The getter and setter keep this bare pointer, so neither may run once the body is gone.
  engine::Rigidbody2D* target = &body;
  return body.scene().tweens().To([target] { return target->GravityScale(); },
                                  [target](float gravity) { target->SetGravityScale(gravity); }, endValue, duration,
                                  target);
}

}  // namespace game
