// The bomb: dragged with its blast's reach shown around it, it explodes the moment it is placed,
// blowing a scorched hole in the sand, and is gone.
#pragma once

#include "engine/core/templates.h"
#include "game/services/game_sounds.h"
#include "game/tools/tool_world_object.h"

namespace engine {
class Transform;
}

namespace game {

class Bomb : public ToolWorldObject {
 public:
  // Also takes the sounds when bound, a silent stand-in otherwise; the sand extensions are required.
  void Inject(engine::Container& container) override;

  void SetExplosionRadius(float radius) { _explosionRadius = radius; }
  float ExplosionRadius() const { return _explosionRadius; }
  void SetExplosionTemplate(engine::Templates::Builder explosionTemplate) {
    _explosionTemplate = std::move(explosionTemplate);
  }
  void SetExplosionRadiusDisplay(engine::Transform* display) { _explosionRadiusDisplay = display; }

  // Sound, flash, the burning blast at the bomb's position, and the bomb goes.
  void OnToolUseSuccess() override;

 protected:
  void Start() override;

 private:
  float _explosionRadius = 0.0F;
  engine::Templates::Builder _explosionTemplate;
  engine::Transform* _explosionRadiusDisplay = nullptr;
  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::Container* _container = nullptr;
};

}  // namespace game
