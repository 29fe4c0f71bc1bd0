/*
 * Gives a physics body its sand-following edge colliders, each on a game object of its own. Start
 * looks up the body's components, creates the bottom collider and, if wanted, a top one that
 * becomes the bottom's cover. The offset, material and layer switch are read while a collider is
 * created, so they have to be set before Start. The raw pointers in the list stay valid from both
 * sides: Forget drops a collider that goes first, and OnDestroy ends those that remain.
 */
#include "game/sand_view/sand_colliders_generator.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (size_t i = 0; i < object.ChildCount(); ++i) SetLayerRecursively(object.Child(i), layer);
}

}  // namespace

void SandCollidersGenerator::Start() {
  _collider2D = gameObject().GetComponent<engine::Collider2D>();
  _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
  if (_collider2D == nullptr) throw std::logic_error("SandCollidersGenerator needs a Collider2D on " + gameObject().Name());
  SandCollider* bottom = CreateCollider(SandColliderType::Bottom);
  if (_createTopCollider) bottom->SetCover(CreateCollider(SandColliderType::Top));
}

SandCollider* SandCollidersGenerator::CreateCollider(SandColliderType type) {
  std::string name = gameObject().Name() + "_collider_" + SandColliderTypeName(type);
  auto object = std::make_unique<engine::GameObject>(name);
  auto& collider = object->AddComponent<SandCollider>();
  engine::GameObject& added = _diContainer->Instantiate(std::move(object), scene());
  collider.Initialize(type, _collider2D, _rigidbody2D, _offset, _physicsMaterial);
  collider.SetOwner(this);
  _colliders.push_back(&collider);
  if (_applyLayerToColliders) SetLayerRecursively(added, gameObject().Layer());
  return &collider;
}

void SandCollidersGenerator::Forget(SandCollider* collider) { std::erase(_colliders, collider); }

void SandCollidersGenerator::OnDestroy() {
  for (SandCollider* collider : _colliders) {
    // With its owner cleared first, the collider has no generator to report its end to, so the
    // list is not changed while this loop walks it.
    collider->SetOwner(nullptr);
    if (!collider->gameObject().DestroyRequested()) scene().Destroy(collider->gameObject());
  }
  _colliders.clear();
}

}  // namespace game
