/*
 * Turns a hit on a destructible object into an explosion: the blast effect is spawned, the object
 * destroyed, the sand pushed, and the box switched off. Inject keeps the container because the
 * effect is created through it much later, at the moment of the hit. The box is deactivated rather
 * than destroyed, so Restore can bring the same object back.
 */
#include "game/tools/world/skull_box.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/cat_face.h"
#include "game/level/objects/destructible_world_object.h"
#include "game/sand/sand_world_pro.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {

void SkullBox::Inject(engine::Container& container) {
  ToolWorldObject::Inject(container);
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
  _uiBigCat = &container.ResolveOrSilent<BigCatPresenter>();
  _container = &container;
}

// The absolute value keeps the radius positive for a box mirrored by a negative x scale: 1.6 at
// scale -1.5 gives 2.4.
float SkullBox::ScaledExplosionRadius() const { return _explosionRadius * std::fabs(transform().LossyScale().x); }

void SkullBox::Restore() { gameObject().SetActive(true); }

void SkullBox::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ToolWorldObject::OnCollisionEnter2D(collision);
  // Two hits reported after the same step: the first one already spent the box.
  if (!gameObject().ActiveInHierarchy()) return;
  // A collider that belongs to a body is traced to the body's object, where the destructible
  // component is looked for; one without a body stands for itself.
  engine::GameObject& other =
      collision.rigidbody != nullptr ? collision.rigidbody->gameObject() : collision.collider->gameObject();
  auto* destructible = other.GetComponent<DestructibleWorldObject>();
  if (destructible == nullptr) return;

  float radius = ScaledExplosionRadius();
  engine::Vector2 position = transform().Position();
  WorldToolTemplates::SpawnEffect(_explosionTemplate, _container, scene(), position, radius);
  destructible->Destroy();
  engine::Vector2Int cell = _sandWorld->WorldToSandPosition(position);
  _sandWorld->Impulse(cell.x, cell.y, radius);
  gameObject().SetActive(false);
  _soundsManager->PlayBomb();
  _uiBigCat->TryToShow(CatFace::FaceType::Sad, -1, true);
}

}  // namespace game
