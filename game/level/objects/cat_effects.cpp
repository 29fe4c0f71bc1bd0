/*
 * Answers a collision with a hit sound and an angry face, once both the time since the last
 * accepted hit and the impact speed have passed their limits.
 */
#include "game/level/objects/cat_effects.h"

#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collision2d.h"
#include "game/level/objects/cat_face.h"

namespace game {

void CatEffects::Inject(engine::Container& container) { _soundsManager = &container.ResolveOrSilent<GameSounds>(); }

void CatEffects::OnCollisionEnter2D(const engine::Collision2D& collision) {
  double now = scene().time().time;
  if (now - _lastTimeSoundPlayed <= MinTimeBetweenHits) return;
  if (collision.relativeVelocity.Magnitude() <= MinHitSpeed) return;
  _soundsManager->PlayHit();
  // Set only for an accepted hit, so soft bumps do not prolong the quiet time.
  _lastTimeSoundPlayed = now;
  if (_catFace != nullptr) _catFace->SetFace(CatFace::FaceType::Angry, AngryFaceDuration);
}

}  // namespace game
