// The mine: it falls and rests like any body once placed and waits for the target. When the
// target comes into its trigger area it throws it up and sideways at the next physics step,
// blows a scorched hole where it lies and goes inactive (an undo may bring it back).
#pragma once

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/core/weak_ref.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/services/game_sounds.h"
#include "game/tools/tool_world_object.h"

namespace engine {
class Collider2D;
}

namespace game {

class TargetObject;

class Mine : public ToolWorldObject {
 public:
  // Seconds after its first activation that a mine placed by a level starts falling.
  static constexpr double SimulateAtStartDelay = 0.1;

  // Also takes the sounds and the big cat when bound, silent stand-ins otherwise; the sand extensions are required.
  void Inject(engine::Container& container) override;

  void SetRigidbody2D(engine::Rigidbody2D* rigidbody) { _rigidbody2D = rigidbody; }
  void SetVerticalForce(float force) { _verticalForce = force; }
  void SetHorizontalForce(float force) { _horizontalForce = force; }
  float VerticalForce() const { return _verticalForce; }
  float HorizontalForce() const { return _horizontalForce; }
  void SetExplosionTemplate(engine::Templates::Builder explosionTemplate) {
    _explosionTemplate = std::move(explosionTemplate);
  }
  void SetExplosionRadius(float radius) { _explosionRadius = radius; }
  float ExplosionRadius() const { return _explosionRadius; }
  void SetSimulateAtStart(bool simulate) { _simulateAtStart = simulate; }

  // The mine falls once placed, and is held still again while it is dragged.
  void OnToolUseSuccess() override;
  void OnToolPickUp() override;

  // A target was caught and is thrown at the next physics step.
  bool Triggered() const { return _exploded; }
  float Direction() const { return _direction; }

  // The launch's horizontal direction: the way the target moved at its last physics step, or,
  // when it was not moving sideways at all, the way it faces.
  static float LaunchDirection(engine::Vector2 lastVelocity, float lookDirection);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine SimulateAfterDelay();
  void Explode();
  void SetSimulated(bool simulated);

  engine::Rigidbody2D* _rigidbody2D = nullptr;
  float _verticalForce = 150.0F;
  float _horizontalForce = 25.0F;
  engine::Templates::Builder _explosionTemplate;
  float _explosionRadius = 0.0F;
  bool _simulateAtStart = false;
  GameSounds* _soundsManager = &GameSounds::Silent();
  BigCatPresenter* _uiBigCat = &BigCatPresenter::Silent();
  bool _exploded = false;
  engine::WeakRef<TargetObject> _target;
  float _direction = 1.0F;
  engine::Container* _container = nullptr;
};

}  // namespace game
