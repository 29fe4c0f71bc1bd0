#include "game/tools/world/mine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/cat_face.h"
#include "game/level/objects/tags.h"
#include "game/level/objects/target_object.h"
#include "game/sand/sand_extensions.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {
namespace {

// The engine's approximate float equality, against zero.
bool ApproximatelyZero(float value) {
  float tolerance = std::max(1e-6F * std::fabs(value), 8.0F * std::numeric_limits<float>::denorm_min());
  return std::fabs(value) < tolerance;
}

}  // namespace

float Mine::LaunchDirection(engine::Vector2 lastVelocity, float lookDirection) {
  if (ApproximatelyZero(lastVelocity.x)) return lookDirection < 0.0F ? -1.0F : 1.0F;
  return lastVelocity.x >= 0.0F ? 1.0F : -1.0F;
}

void Mine::Inject(engine::Container& container) {
  ToolWorldObject::Inject(container);
  if (_sandExtensions == nullptr) _sandExtensions = &container.Resolve<SandExtensions>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
  _uiBigCat = &container.ResolveOrSilent<BigCatPresenter>();
  _container = &container;
}

void Mine::Awake() {
  ToolWorldObject::Awake();
  if (_rigidbody2D == nullptr) _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
  // Held still from the start rather than from the first frame: a placement in between (a tap
  // that creates and releases the mine in one frame) must not be frozen again afterwards.
  SetSimulated(false);
}

void Mine::Start() {
  ToolWorldObject::Start();
  if (_simulateAtStart) StartRoutine(SimulateAfterDelay());
}

engine::Routine Mine::SimulateAfterDelay() {
  co_await engine::WaitForSeconds(SimulateAtStartDelay);
  SetSimulated(true);
}

void Mine::OnToolUseSuccess() { SetSimulated(true); }

void Mine::OnToolPickUp() { SetSimulated(false); }

void Mine::SetSimulated(bool simulated) {
  if (_rigidbody2D != nullptr) _rigidbody2D->SetSimulated(simulated);
}

void Mine::OnTriggerEnter2D(engine::Collider2D& other) {
  ToolWorldObject::OnTriggerEnter2D(other);
  if (_exploded || !other.gameObject().CompareTag(Tags::GoalTarget)) return;
  auto* target = other.gameObject().GetComponent<TargetObject>();
  if (target == nullptr) return;
  _target = engine::WeakRef<TargetObject>(target);
  _exploded = true;
  _direction = LaunchDirection(target->LastVelocity(), target->GetLookDirection());
}

void Mine::FixedUpdate() {
  ToolWorldObject::FixedUpdate();
  if (!_exploded) return;
  _exploded = false;
  // Switched off since the catch: an undo put the mine (and the target) back before the launch,
  // and a frozen target must not keep a launch speed for when the simulation starts again.
  if (_rigidbody2D != nullptr && !_rigidbody2D->Simulated()) return;
  Explode();
}

void Mine::Explode() {
  if (TargetObject* target = _target.Get()) {
    if (engine::Rigidbody2D* body = target->Rigidbody2D())
      body->SetVelocity({_horizontalForce * _direction, _verticalForce});
    int side = target->transform().Position().x <= 0.0F ? 1 : -1;
    _uiBigCat->TryToShow(CatFace::FaceType::Shocked, side, false);
  }
  engine::Vector2 position = transform().Position();
  WorldToolTemplates::SpawnEffect(_explosionTemplate, _container, scene(), position, _explosionRadius);
  _sandExtensions->ImpulseWithBurnWorldPosition(position, _explosionRadius);
  gameObject().SetActive(false);
  _soundsManager->PlayBomb();
}

}  // namespace game
