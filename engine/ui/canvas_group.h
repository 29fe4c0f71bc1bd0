// Fades, silences or passes through a whole branch of the interface at once. Alpha multiplies down
// the tree; the branch takes input only while every group above it is interactable; and where a
// group does not block raycasts its elements are invisible to hit tests, so touches reach whatever
// lies below. A group that ignores its parents starts the chain afresh. Disabled groups count for
// nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  // The product of the alphas of the groups over the object, itself included.
  static float EffectiveAlpha(const GameObject& object);
  // False when any group over the object is not interactable.
  static bool GroupsAllowInteraction(const GameObject& object);
  // False when any group over the object does not block raycasts.
  static bool GroupsAllowRaycasts(const GameObject& object);

 private:
  float _alpha = 1.0F;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
