/*
 * Looks up the exit once in Start and holds it weakly, then moves the tagged target there on
 * trigger contact. The base class's handler runs first in each override. A portal that finds no
 * exit logs an error and destroys itself.
 */
#include "game/tools/world/entry_portal.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/objects/tags.h"
#include "game/tools/world/exit_portal.h"

namespace game {

void EntryPortal::Inject(engine::Container& container) {
  ToolWorldObject::Inject(container);
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
}

ExitPortal* EntryPortal::FindExitPortal(const engine::Scene& scene) {
  // Walks the scene's roots in order and takes the first match, so with several exits the rest are
  // ignored.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (auto* exit = scene.Root(i).GetComponentInChildren<ExitPortal>()) return exit;
  return nullptr;
}

void EntryPortal::Start() {
  ToolWorldObject::Start();
  ExitPortal* exit = FindExitPortal(scene());
  if (exit != nullptr) {
    _exitPortal = engine::WeakRef<ExitPortal>(exit);
    return;
  }
  // No use was charged yet; the toolbox lets go of a dragged object that goes away.
  engine::Log::Error("{}", MissingExitPortalError);
  scene().Destroy(gameObject());
}

void EntryPortal::OnTriggerEnter2D(engine::Collider2D& other) {
  ToolWorldObject::OnTriggerEnter2D(other);
  if (!other.gameObject().CompareTag(Tags::GoalTarget)) return;
  ExitPortal* exit = _exitPortal.Get();
  engine::Rigidbody2D* body = other.AttachedRigidbody();
  // The exit may have gone since Start, and a collider may have no body; either way nothing is
  // teleported and no sound plays.
  if (exit == nullptr || body == nullptr) return;
  _soundsManager->PlayTeleport();
  body->SetVelocity(exit->TranslateVelocity(body->Velocity()));
  body->SetPosition(exit->transform().Position());
}

}  // namespace game
