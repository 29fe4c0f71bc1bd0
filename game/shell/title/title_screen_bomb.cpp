/*
 * Counts down a random fuse, swells and tints the bomb near its end, then blasts the sand and
 * removes the bomb. Update drives this from _timeUntilExplosion, which Awake draws, and Explode
 * can also be called directly to cut the fuse short. The container from Inject is kept because the
 * flash is created through it.
 */
#include "game/shell/title/title_screen_bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/sprite_renderer.h"
#include "game/sand/sand_extensions.h"
#include "game/services/sounds_manager.h"

namespace game {

void TitleScreenBomb::Inject(engine::Container& container) {
  _sandExtensions = &container.Resolve<SandExtensions>();
  _soundsManager = container.TryResolve<SoundsManager>();
  _container = &container;
}

void TitleScreenBomb::Awake() { _timeUntilExplosion = engine::Random::Shared().Range(MinFuseTime, MaxFuseTime); }

void TitleScreenBomb::Update() {
  _timeUntilExplosion -= scene().time().deltaTime;
  if (_timeUntilExplosion <= 0.0F)
    Explode();
  else if (_timeUntilExplosion < WarningTime)
    ShowWarning();
}

void TitleScreenBomb::ShowWarning() {
  if (_graphics == nullptr) return;
  // Here t runs from 0 to 1 over the warning. With 0.225 s left t is 0.5: the tint is half mixed,
  // but squaring t gives a scale of only 1.0625.
  float t = 1.0F - _timeUntilExplosion / WarningTime;
  float scale = engine::math::Lerp(1.0F, WarningScale, t * t);
  _graphics->transform().SetLocalScale({scale, scale});
  _graphics->SetColor(engine::Color::Lerp(engine::Color::White(), WarningTint, t));
}

void TitleScreenBomb::Explode() {
  if (_exploded) return;
  // Set before the callback runs, so a repeated call does nothing.
  _exploded = true;
  if (_soundsManager != nullptr) _soundsManager->PlayBomb();
  SpawnExplosion();
  engine::Vector2 position = transform().Position();
  _sandExtensions->ImpulseWithBurnWorldPosition(position, _explosionRadius);
  if (_onExplode) _onExplode(position);
  // Hidden at once: the destroy waits for the end of the frame, after this frame is drawn.
  gameObject().SetActive(false);
  scene().Destroy(gameObject());
}

void TitleScreenBomb::SpawnExplosion() {
  if (!_explosionTemplate) return;
  std::unique_ptr<engine::GameObject> effect = _explosionTemplate();
  engine::GameObject* parent = gameObject().Parent();
  engine::Vector2 position = transform().Position();
  engine::Transform& t = effect->transform();
  // The effect shares the bomb's parent, so the world position is converted into that parent's
  // space.
  t.SetLocalPosition(parent != nullptr ? parent->transform().InverseTransformPoint(position) : position);
  t.SetLocalRotation(0.0F);
  t.SetLocalScale({_explosionRadius, _explosionRadius});
  _container->Instantiate(std::move(effect), scene(), parent);
}

}  // namespace game
