// A bomb of the title scene: it drops in, lies on the sand for a moment that differs from bomb to
// bomb, then goes off with a bang, a flash and a scorched crater, and is gone. Create it through
// the container: it takes the sand extensions (required) and the sounds manager (when bound).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/di/injectable.h"

namespace engine {
class Container;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SandExtensions;
class SoundsManager;

class TitleScreenBomb : public engine::Component, public engine::Injectable {
 public:
  // The fuse of each bomb, drawn when it is created.
  static constexpr float MinFuseTime = 1.0F;
  static constexpr float MaxFuseTime = 3.0F;
  // In its last moments the bomb swells and glows, so the bang does not come out of nowhere.
  static constexpr float WarningTime = 0.45F;
  static constexpr float WarningScale = 1.25F;
  static constexpr engine::Color WarningTint{1.0F, 0.45F, 0.3F, 1.0F};

  void Inject(engine::Container& container) override;

  void SetExplosionRadius(float radius) { _explosionRadius = radius; }
  float ExplosionRadius() const { return _explosionRadius; }
  // Parented where the bomb is, so a flash still burning when the screen is left goes with it.
  void SetExplosionTemplate(engine::Templates::Builder explosionTemplate) {
    _explosionTemplate = std::move(explosionTemplate);
  }
  float TimeUntilExplosion() const { return _timeUntilExplosion; }
  // The picture that swells; the collider keeps its size.
  void SetGraphics(engine::SpriteRenderer* graphics) { _graphics = graphics; }
  // Told where the bomb went off, after the blast.
  void SetOnExplode(std::function<void(engine::Vector2)> onExplode) { _onExplode = std::move(onExplode); }

  // Sound, flash and the burning blast where the bomb lies; the bomb is gone after this frame.
  void Explode();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SpawnExplosion();
  void ShowWarning();

  float _explosionRadius = 0.0F;
  engine::Templates::Builder _explosionTemplate;
  SandExtensions* _sandExtensions = nullptr;
  SoundsManager* _soundsManager = nullptr;
  float _timeUntilExplosion = MinFuseTime;
  engine::Container* _container = nullptr;
  engine::SpriteRenderer* _graphics = nullptr;
  std::function<void(engine::Vector2)> _onExplode;
  bool _exploded = false;
};

}  // namespace game
