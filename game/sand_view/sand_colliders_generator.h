// Gives a physics object edge colliders that follow the resting sand under it (and, by default,
// over it), so it stands on piles and gets buried by falling sand.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/injectable.h"
#include "engine/physics/physics_material2d.h"
#include "game/sand_view/sand_collider.h"

namespace engine {
class Collider2D;
class Container;
class Rigidbody2D;
}  // namespace engine

namespace game {

class SandCollidersGenerator : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container& container) override { _diContainer = &container; }

  void SetCreateTopCollider(bool create) { _createTopCollider = create; }
  void SetApplyLayerToColliders(bool apply) { _applyLayerToColliders = apply; }
  void SetOffset(float offset) { _offset = offset; }
  void SetPhysicsMaterial(engine::PhysicsMaterial2D material) { _physicsMaterial = material; }

  SandCollider* CreateCollider(SandColliderType type);
  const std::vector<SandCollider*>& Colliders() const { return _colliders; }
  // A collider destroyed before the generator leaves the list.
  void Forget(SandCollider* collider);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Collider2D* _collider2D = nullptr;
  engine::Rigidbody2D* _rigidbody2D = nullptr;
  bool _createTopCollider = true;
  bool _applyLayerToColliders = true;
  float _offset = 0.25F;
  std::optional<engine::PhysicsMaterial2D> _physicsMaterial;
  engine::Container* _diContainer = nullptr;
  std::vector<SandCollider*> _colliders;
};

}  // namespace game
