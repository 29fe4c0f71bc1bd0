// Spawns the game screen's one-off visual effects. One per game screen, reachable from any
// world object through `instance`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/di/injectable.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace game {

class EffectsManager : public engine::Component, public engine::Injectable {
 public:
  // The manager created last; null once it is destroyed.
  static EffectsManager* instance;

  engine::Templates::Builder explosion;

  // Effects are created through the container when there is one, so they get their services.
  void Inject(engine::Container& container) override { _container = &container; }

  // A new explosion effect at the position, unrotated, scaled uniformly; null without a template.
  engine::GameObject* Explosion(engine::Vector2 position, float scale);

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  engine::Container* _container = nullptr;
};

}  // namespace game
