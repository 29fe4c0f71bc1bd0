/*
 * Wraps one Box2D body and keeps its settings in fields, so they can be set before the body exists
 * and are handed over when Awake creates it. The body starts disabled, and OnEnable and OnDisable
 * switch it. The Transform and the body each hold a pose; the remembered Transform pose is what
 * tells a move by game code from one written by the simulation. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/b2_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics::FromB2;
using physics::IsFinite;
using physics::ToB2;

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

void RequireFinite(float value, const char* what) {
  if (!std::isfinite(value))
    throw std::invalid_argument(std::string("Rigidbody2D: ") + what + " must be a finite number");
}

void RequireFinite(Vector2 value, const char* what) {
  RequireFinite(value.x, what);
  RequireFinite(value.y, what);
}

// Equal, counting a broken value as equal to itself so that it is reported once, not every step.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void Rigidbody2D::Awake() {
  _world = &PhysicsWorld::Get(scene());
  // The body is made before the component registers and colliders are reattached, so they have a
  // body to move to.
  CreateBody();
  _world->Register(*this);
  _world->ReattachColliders();
}

void Rigidbody2D::CreateBody() {
  Vector2 position = transform().Position();
  float rotation = transform().Rotation();
  if (!IsFinite(position) || !std::isfinite(rotation)) {
    Log::Error("Rigidbody2D on {}: the position or rotation is not a finite number; the body starts at the origin",
               gameObject().Name());
    position = {};
    rotation = 0.0F;
  }
  b2BodyDef def;
  def.type = ToB2(_type);
  def.position = ToB2(position);
  def.angle = rotation * math::Deg2Rad;
  def.linearVelocity = ToB2(_velocity);
  def.angularVelocity = _angularVelocity * math::Deg2Rad;
  def.gravityScale = _gravityScale;
  def.linearDamping = _drag;
  def.angularDamping = _angularDrag;
  def.fixedRotation = _freezeRotation;
  def.enabled = false;  // until OnEnable
  // Leads from the Box2D body back to this component, so the component must stay at its address
  // while the body exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = _world->B2().CreateBody(&def);
  // Remembers the Transform's own pose even if the origin was used instead, so SyncFromTransform
  // does not report the same broken value again.
  RememberTransform();
}

void Rigidbody2D::OnEnable() {
  _live = true;
  if (_body == nullptr) return;
  _body->SetEnabled(_simulated);
  _body->SetAwake(true);  // a body that fell asleep before it was switched off must not hang in the air
}

void Rigidbody2D::OnDisable() {
  _live = false;
  if (_body != nullptr) _body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  _live = false;
  if (_world != nullptr) _world->Unregister(*this);
  _world = nullptr;
}

// Drops the pointers without calling Box2D. Getters then fall back to the Transform and the stored
// fields, and OnDestroy skips Unregister.
void Rigidbody2D::Detach() {
  _world = nullptr;
  _body = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (_type == type) return;
  _type = type;
  if (_body == nullptr) return;
  _body->SetType(ToB2(type));
  // Box2D recomputes the mass from the shapes when the type changes, so a mass set by hand has to
  // be applied again.
  OnShapesChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  // Otherwise the flag is only stored, and OnEnable applies it later.
  if (IsLive()) {
    // A Transform moved while the body was off takes effect before it rejoins.
    if (simulated) SyncFromTransform();
    _body->SetEnabled(simulated);
    if (simulated) _body->SetAwake(true);
  }
}

Vector2 Rigidbody2D::Position() const {
  return _body != nullptr ? FromB2(_body->GetPosition()) : transform().Position();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  RequireFinite(position, "the position");
  transform().SetPosition(position);
  if (_body == nullptr) return;
  _body->SetTransform(ToB2(position), _body->GetAngle());
  // Without this, the next SyncFromTransform would take the new Transform pose for a move by game
  // code and push it again.
  RememberTransform();
  if (_world != nullptr) _world->WakeAround(*_body);
}

float Rigidbody2D::Rotation() const {
  // The body's angle is not wrapped: two full turns read as 720 degrees.
  return _body != nullptr ? _body->GetAngle() * math::Rad2Deg : transform().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
  RequireFinite(degrees, "the rotation");
  transform().SetRotation(degrees);
  if (_body == nullptr) return;
  _body->SetTransform(_body->GetPosition(), degrees * math::Deg2Rad);
  RememberTransform();
  if (_world != nullptr) _world->WakeAround(*_body);
}

// The field holds the last value set, not the simulated one, so it is read only while there is no
// body.
Vector2 Rigidbody2D::Velocity() const { return _body != nullptr ? FromB2(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  RequireFinite(velocity, "the velocity");
  _velocity = velocity;
  if (_body != nullptr) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return _body != nullptr ? _body->GetAngularVelocity() * math::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  RequireFinite(degreesPerSecond, "the angular velocity");
  _angularVelocity = degreesPerSecond;
  if (_body != nullptr) _body->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  RequireFinite(scale, "the gravity scale");
  _gravityScale = scale;
  if (_body == nullptr) return;
  _body->SetGravityScale(scale);
  _body->SetAwake(true);  // a resting body must notice that its weight changed
}

void Rigidbody2D::SetDrag(float drag) {
  RequireFinite(drag, "the drag");
  _drag = drag;
  if (_body != nullptr) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  RequireFinite(drag, "the angular drag");
  _angularDrag = drag;
  if (_body != nullptr) _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (_body == nullptr) return;
  _body->SetFixedRotation(freeze);
  OnShapesChanged();  // Box2D recomputes the mass here
}

float Rigidbody2D::Mass() const {
  // Collider changes are applied lazily; bring them in so the mass is current.
  if (_world != nullptr) _world->SyncTransforms();
  if (_body != nullptr) return _body->GetMass();
  return _mass.value_or(0.0F);
}

void Rigidbody2D::SetMass(float mass) {
  // The negated comparison also rejects NaN, and isfinite rejects infinity.
  if (!(mass > 0.0F) || !std::isfinite(mass)) throw std::invalid_argument("Rigidbody2D: the mass must be above zero");
  // Stored whatever the body type; OnShapesChanged applies it only to a dynamic body, and
  // SetBodyType calls that again after a change.
  _mass = mass;
  OnShapesChanged();
}

void Rigidbody2D::UseAutoMass() {
  _mass.reset();
  if (_body == nullptr) return;
  // Clears the old override first; otherwise OnShapesChanged would find a mass above zero and
  // leave it in place.
  _body->ResetMassData();
  OnShapesChanged();
}

// Puts the chosen mass back after Box2D has recomputed its own. The scale is taken from the body's
// current mass, so calling it again at the right mass gives a factor of 1 and changes nothing.
void Rigidbody2D::OnShapesChanged() {
  if (_body == nullptr || _body->GetType() != b2_dynamicBody) return;
  b2MassData data;
  _body->GetMassData(&data);
  if (!_mass && data.mass > 0.0F) return;
  // Box2D leaves a dynamic body without dense shapes massless, and then gravity cannot move it;
  // such a body weighs 1, as a freshly made one does.
  float mass = _mass.value_or(1.0F);
  // Keep the shapes' distribution of mass, scaled to the total.
  data.I *= data.mass > 0.0F ? mass / data.mass : 0.0F;
  // With shapes of mass 2 and inertia 6, a set mass of 4 doubles the inertia to 12. The centre of
  // mass stays as read. A body without mass gets inertia 0, so torque cannot turn it.
  data.mass = mass;
  _body->SetMassData(&data);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  RequireFinite(force, "the force");
  if (_body == nullptr || !_body->IsEnabled()) return;
  // An impulse changes the velocity at once, by 5 for an impulse of 10 on mass 2, while a force
  // acts over the next step. The true argument wakes a sleeping body.
  if (mode == ForceMode2D::Impulse)
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    _body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  RequireFinite(force, "the force");
  RequireFinite(position, "the position");
  // Arguments are checked before this, so a broken value throws even when there is no enabled body
  // to push.
  if (_body == nullptr || !_body->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse)
    _body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else
    _body->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  RequireFinite(position, "the position");
  // Only stores the target, replacing any earlier one; neither the body nor the Transform moves
  // during this call.
  _moveTarget = position;
}

bool Rigidbody2D::IsSleeping() const { return _body != nullptr && !_body->IsAwake(); }

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocity and pending forces of a body put to sleep this way.
  if (_body != nullptr) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (_body != nullptr) _body->SetAwake(true);
}

void Rigidbody2D::RememberTransform() {
  _syncedPosition = transform().Position();
  _syncedRotation = transform().Rotation();
}

void Rigidbody2D::SyncFromTransform() {
  if (_body == nullptr) return;
  Vector2 position = transform().Position();
  float rotation = transform().Rotation();
  if (Same(position.x, _syncedPosition.x) && Same(position.y, _syncedPosition.y) && Same(rotation, _syncedRotation))
    return;
  // Stored before the finite check, or the same broken pose would be logged on every call.
  _syncedPosition = position;
  _syncedRotation = rotation;
  if (!IsFinite(position) || !std::isfinite(rotation)) {
    Log::Error("Rigidbody2D on {}: the Transform is not a finite number; the body stays where it was",
               gameObject().Name());
    return;
  }
  _body->SetTransform(ToB2(position), rotation * math::Deg2Rad);
  if (_world != nullptr) _world->WakeAround(*_body);
}

// Needs an existing body, which the caller has to ensure.
void Rigidbody2D::WriteToTransform() {
  transform().SetPosition(FromB2(_body->GetPosition()));
  transform().SetRotation(_body->GetAngle() * math::Rad2Deg);
  // Read back what the Transform holds, so rounding in its parent chain is not mistaken for a
  // move by game code at the next step.
  RememberTransform();
}

}  // namespace engine
