/*
 * Keeps a set of sparkles in endless short lives. Start pairs each non-null renderer with its own
 * state, Update ages that state and restarts it when its life is over, and Show works out the
 * whole look from the age, so nothing drifts over time.
 */
#include "game/level/objects/goal_zone_sparkles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void GoalZoneSparkles::Start() {
  _live.clear();
  for (engine::SpriteRenderer* renderer : _sparkles) {
    if (renderer == nullptr) continue;
    Sparkle sparkle;
    sparkle.renderer = renderer;
    // Spread over their lives from the start, so they never twinkle all in step.
    Respawn(sparkle, 0.0F);
    sparkle.age = _random.Range(0.0F, sparkle.lifetime);
    _live.push_back(sparkle);
    Show(sparkle);
  }
}

void GoalZoneSparkles::Update() {
  float dt = scene().time().deltaTime;
  for (Sparkle& sparkle : _live) {
    sparkle.age += dt;
    // The overshoot carries over: age 2.05 with lifetime 2.0 starts the next life at 0.05.
    if (sparkle.age >= sparkle.lifetime) Respawn(sparkle, sparkle.age - sparkle.lifetime);
    Show(sparkle);
  }
}

void GoalZoneSparkles::Respawn(Sparkle& sparkle, float age) {
  sparkle.start = {_random.Range(_area.x, _area.x + _area.width), _random.Range(_area.y, _area.y + _area.height)};
  sparkle.lifetime = _random.Range(MinLifetime, MaxLifetime);
  sparkle.spin = _random.Range(-Spin, Spin);
  // After a long frame the overshoot can exceed the new lifetime; the cap keeps t in Show from
  // passing 1, where the sine turns negative.
  sparkle.age = std::min(age, sparkle.lifetime);
}

void GoalZoneSparkles::Show(const Sparkle& sparkle) {
  // Halfway, t = 0.5 gives glow 1: full size 0.16, opaque, risen 0.125.
  float t = sparkle.age / sparkle.lifetime;
  // Bright in the middle of its life, nothing at either end.
  float glow = std::sin(t * engine::math::Pi);
  engine::Transform& transform = sparkle.renderer->transform();
  transform.SetLocalPosition({sparkle.start.x, sparkle.start.y + Rise * t});
  transform.SetLocalScale({Size * glow, Size * glow});
  transform.SetLocalRotation(sparkle.spin * sparkle.age);
  engine::Color colour = sparkle.renderer->GetColor();
  colour.a = glow;
  sparkle.renderer->SetColor(colour);
}

}  // namespace game
