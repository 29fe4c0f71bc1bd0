/*
 * Works out what the canvas groups over an object leave it, by walking from the object up through
 * its parents. The three queries share that walk and differ only in what their visitor does with
 * each group. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::ui {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; the visitor
// returns false to stop early.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!visit(*group)) return;
      // Tested after the visit, so a group that ignores its parents still counts itself.
      if (group->IgnoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = math::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0F;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the visitor's answer, so the first false ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
  return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
  return allowed;
}

}  // namespace engine::ui
