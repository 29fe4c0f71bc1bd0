#include "game/tools/tool_world_object.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void ToolWorldObject::Restore() {
  gameObject().SetActive(true);
  auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (rb == nullptr) return;
  if (IsActiveAndEnabled()) {
    StartRoutine(EnableRb(engine::WeakRef<engine::Rigidbody2D>(rb)));
  } else {
    // Under an inactive parent the body takes no part in the world anyway; it joins when the
    // tree is activated.
    rb->SetSimulated(true);
  }
}

engine::Routine ToolWorldObject::EnableRb(engine::WeakRef<engine::Rigidbody2D> rb) {
  co_await engine::NextFrame();
  if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(true);
}

std::vector<ToolWorldObject*> FindActiveToolWorldObjects(const engine::Scene& scene) {
  std::vector<ToolWorldObject*> found;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    std::vector<ToolWorldObject*> inRoot = scene.Root(i).GetComponentsInChildren<ToolWorldObject>();
    found.insert(found.end(), inRoot.begin(), inRoot.end());
  }
  return found;
}

}  // namespace game
