/*
 * Watches the sand cell under the body's position and switches the body between two states, in
 * water and out of it. Start must find the body and note its gravity and sprite layers before
 * Update compares the cell with the current state. A crossing starts a gravity tween and, if asked
 * for, swaps the sorting layers.
 */
#include "game/sand_view/water_collider.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/ui_helpers/utilities.h"

namespace game {

void WaterCollider::SpriteRendererData::SetWaterLayer() { _spriteRenderer->SetSortingLayerName(UnderwaterSpritesLayer); }

void WaterCollider::SpriteRendererData::SetOriginalLayer() { _spriteRenderer->SetSortingLayerName(_originalLayer); }

void WaterCollider::Inject(engine::Container& container) { _sandWorld = &container.Resolve<SandWorldPro>(); }

void WaterCollider::Start() {
  _rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  // Update uses the body without a null check, so a missing one has to stop here.
  if (_rigidbody == nullptr) throw std::logic_error("WaterCollider needs a Rigidbody2D on " + gameObject().Name());
  _originalGravity = _rigidbody->GravityScale();
  if (!_changeLayerInWater) return;
  // The layer names are taken once, as the ones to return to; renderers added later are not
  // switched.
  for (engine::SpriteRenderer* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    _spriteRenderersData.push_back({renderer, renderer->SortingLayerName()});
}

void WaterCollider::Update() {
  engine::Vector2Int p = _sandWorld->WorldToSandPosition(_rigidbody->transform().Position());
  const Cell* cell = _sandWorld->GetCell(p.x, p.y);
  // Read without the lock: a grain that just left reads as no water.
  bool inWater = cell != nullptr && cell->Taken() && cell->Type() == GrainType::Water;
  // The flag lets each crossing act once. Without it the velocity would be divided again on every
  // frame spent in water.
  if (inWater && !_waterGravityEnabled) EnableWaterGravity();
  if (!inWater && _waterGravityEnabled) DisableWaterGravity();
}

void WaterCollider::EnableWaterGravity() {
  _waterGravityEnabled = true;
  TweenGravity(_waterGravity, 0.1F);
  engine::Vector2 v = _rigidbody->Velocity();
  // Entering at (10, -20) leaves (2, -2), while an upward speed is kept, so only the plunge is
  // braked hard.
  _rigidbody->SetVelocity({v.x / 5.0F, v.y < 0.0F ? v.y / 10.0F : v.y});
  if (_changeLayerInWater)
    for (SpriteRendererData& data : _spriteRenderersData) data.SetWaterLayer();
}

void WaterCollider::DisableWaterGravity() {
  _waterGravityEnabled = false;
  // Gravity returns over 1.0, ten times as slowly as it changed on entry.
  TweenGravity(_originalGravity, 1.0F);
  if (_changeLayerInWater)
    for (SpriteRendererData& data : _spriteRenderersData) data.SetOriginalLayer();
}

void WaterCollider::TweenGravity(float value, float time) {
  // Earlier tweens go first; otherwise a body bobbing at the surface would have the slow return
  // and the quick drop driving its gravity at once.
  scene().tweens().Kill(_rigidbody);
  Utilities::DOGravity(*_rigidbody, value, time).SetEase(engine::Ease::Linear);
}

}  // namespace game
