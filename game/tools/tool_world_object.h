// The base of every object a tool places in the level (bomb, mine, portal, attractor, skull box).
// Map undo re-activates the objects it captured through Restore.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace game {

class ToolWorldObject : public engine::Component {
 public:
  // Runs each time the object is released inside the level's bounds, after its undo step.
  virtual void OnToolUseSuccess() {}
  // Runs when a placed object is picked up again.
  virtual void OnToolPickUp() {}
  // Makes the object active again; a rigid body on it is switched on one frame later, so that
  // the physics step first sees the placement that undo put back.
  virtual void Restore();

 protected:
  // The one-frame-delayed switch-on; the body is skipped if it was destroyed meanwhile.
  engine::Routine EnableRb(engine::WeakRef<engine::Rigidbody2D> rb);
};

// Every ToolWorldObject active in the scene, roots in order, each tree depth first.
std::vector<ToolWorldObject*> FindActiveToolWorldObjects(const engine::Scene& scene);

}  // namespace game
