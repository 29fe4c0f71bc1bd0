/*
 * Builds an explosion from its template, places it and moves its ownership on, through the
 * container when one was injected, otherwise straight to the scene.
 */
#include "game/level/objects/effects_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"

namespace game {

EffectsManager* EffectsManager::instance = nullptr;

void EffectsManager::OnDestroy() {
  // A newer manager may have taken the slot in Awake; destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

engine::GameObject* EffectsManager::Explosion(engine::Vector2 position, float scale) {
  if (!explosion) {
    engine::Log::Error("EffectsManager on {} has no explosion template", gameObject().Name());
    return nullptr;
  }
  std::unique_ptr<engine::GameObject> effect = explosion();
  engine::Transform& t = effect->transform();
  t.SetLocalPosition(position);
  t.SetLocalRotation(0.0F);
  t.SetLocalScale({scale, scale});
  if (_container != nullptr) return &_container->Instantiate(std::move(effect), scene());
  return &scene().Add(std::move(effect));
}

}  // namespace game
