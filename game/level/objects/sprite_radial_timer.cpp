#include "game/level/objects/sprite_radial_timer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace game {

const std::string SpriteRadialTimer::Arc2MaterialProperty = "_Arc2";

void SpriteRadialTimer::Awake() {
  _material = gameObject().GetComponent<engine::SpriteRenderer>();
  if (_material != nullptr) _material->SetMaterial(engine::SpriteMaterial::RadialFill);
  if (_background != nullptr) _background->SetActive(false);
}

void SpriteRadialTimer::SetTimer(float normalizedValue) {
  // NaN fails both comparisons of Clamp01 and would reach the material; it reads as no progress.
  float value = std::isnan(normalizedValue) ? 0.0F : engine::math::Clamp01(normalizedValue);
  if (_material != nullptr) _material->SetFloat(Arc2MaterialProperty, 360.0F - 360.0F * value);
  if (_background != nullptr) _background->SetActive(value > 0.0F);
}

}  // namespace game
