// The skull box: a level body that explodes when it hits a destructible object, taking the object
// with it (no burn marks), and goes inactive until an undo brings it back.
#pragma once

#include "engine/core/templates.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/services/game_sounds.h"
#include "game/tools/tool_world_object.h"

namespace engine {
struct Collision2D;
}

namespace game {

class SkullBox : public ToolWorldObject {
 public:
  // Also takes the sounds and the big cat when bound, silent stand-ins otherwise.
  void Inject(engine::Container& container) override;

  void SetExplosionTemplate(engine::Templates::Builder explosionTemplate) {
    _explosionTemplate = std::move(explosionTemplate);
  }
  // Before the box's own scale, which grows the blast with the box.
  void SetExplosionRadius(float radius) { _explosionRadius = radius; }
  float ExplosionRadius() const { return _explosionRadius; }
  float ScaledExplosionRadius() const;

  // Re-activates the box and leaves its body to the level. Every map snapshot is taken while the
  // level's bodies are frozen (while it is shaped, or just before the simulation starts), so the
  // base's switch-on a frame later would drop the box while the player shapes the level.
  void Restore() override;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Templates::Builder _explosionTemplate;
  float _explosionRadius = 0.0F;
  GameSounds* _soundsManager = &GameSounds::Silent();
  BigCatPresenter* _uiBigCat = &BigCatPresenter::Silent();
  engine::Container* _container = nullptr;
};

}  // namespace game
