/*
 * Keeps a collider's Box2D fixtures in step with its component, Transform, layer and settings.
 * Setters merely mark the shape dirty; Sync later compares what the last build recorded with the
 * present state and either rebuilds, moves the collider's own static body or refreshes the filter.
 * Build removes the old fixtures, finds a body to ride on, takes shapes from the subclass and
 * records what it used. Public shape queries sync first, then measure the fixtures. Awake has to
 * supply the world before anything can be built.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/b2_convert.h"
#include "engine/physics/internal/layer_filter.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using physics::FromB2;
using physics::IsFinite;
using physics::ToB2;

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (_offset == offset) return;
  if (!IsFinite(offset)) throw std::invalid_argument("Collider2D: the offset must be a finite number");
  _offset = offset;
  MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
  if (_density == density) return;
  if (!(density >= 0.0F) || !std::isfinite(density))
    throw std::invalid_argument("Collider2D: the density must be zero or more");
  _density = density;
  MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  if (_material == material) return;
  // Negated so that NaN is refused along with negative values.
  if (!(material.friction >= 0.0F) || !(material.bounciness >= 0.0F) || !std::isfinite(material.friction) ||
      !std::isfinite(material.bounciness))
    throw std::invalid_argument("PhysicsMaterial2D: friction and bounciness must be zero or more");
  _material = material;
  MarkShapeDirty();
}

void Collider2D::Awake() {
  _world = &PhysicsWorld::Get(scene());
  // Build puts this id into each fixture's tag, so registering comes before the first shape.
  _id = _world->Register(*this);
}

void Collider2D::OnEnable() {
  _live = true;
  Build();
}

void Collider2D::OnDisable() {
  _live = false;
  DestroyShape();
}

void Collider2D::OnDestroy() {
  _live = false;
  // Goes before the world pointer is cleared, because destroying the collider's own body needs the
  // world.
  DestroyShape();
  if (_world != nullptr) _world->Unregister(*this);
  _world = nullptr;
}

// With these pointers null, a later Sync, DestroyShape or OnDestroy leaves Box2D alone.
void Collider2D::Detach() {
  _world = nullptr;
  _body = nullptr;
  _ownBody = nullptr;
  _attachedRigidbody = nullptr;
  _fixtures.clear();
}

// A rigid body without a Box2D body is passed over and the search goes on upwards, so a farther
// one may carry the collider.
Rigidbody2D* Collider2D::FindCarrier(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb != nullptr && rb->_body != nullptr) return rb;
  return nullptr;
}

b2Body* Collider2D::CreateOwnBody() {
  Vector2 position = transform().Position();
  float rotation = transform().Rotation();
  if (!IsFinite(position) || !std::isfinite(rotation)) {
    Log::Error("{} on {}: the position or rotation is not a finite number", TypeName(), gameObject().Name());
    return nullptr;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(position);
  def.angle = rotation * math::Deg2Rad;
  _ownBody = _world->B2().CreateBody(&def);
  // Sync compares the Transform with this pose to tell whether the static body has to move.
  _ownPosition = position;
  _ownRotation = rotation;
  return _ownBody;
}

int Collider2D::FilterLayer() {
  int layer = gameObject().Layer();
  if (layer >= 0 && layer < PhysicsLayers::Count) return layer;
  // Reported once per collider, since this is asked again at every build and filter refresh.
  if (!_reportedBadLayer) {
    Log::Error("{} on {}: physics layer {} is outside 0..31, so it collides as Default", TypeName(),
               gameObject().Name(), layer);
    _reportedBadLayer = true;
  }
  return PhysicsLayers::Default;
}

void Collider2D::Build() {
  // Has to come first: it needs the old body and the old rigid body, both replaced below.
  DestroyShape();
  _shapeDirty = false;
  if (!_live || _world == nullptr) return;
  Rigidbody2D* carrier = FindCarrier(gameObject());
  _attachedRigidbody = carrier;
  b2Body* body = carrier != nullptr ? carrier->_body : CreateOwnBody();
  if (body == nullptr) return;
  _body = body;
  RememberFrame(carrier);
  physics::ShapeBuilder builder(gameObject(), carrier != nullptr ? carrier->gameObject() : gameObject());
  AddShapes(builder);
  // An error does not end the build; the shapes that did come out still become fixtures.
  for (const std::string& error : builder.Errors()) Log::Error("{} on {}: {}", TypeName(), gameObject().Name(), error);
  b2FixtureDef def;
  def.density = _density;
  def.friction = _material.friction;
  def.restitution = _material.bounciness;
  def.isSensor = _isTrigger;
  def.filter = physics::LayerFilter::ForLayer(FilterLayer());
  for (physics::BuiltShape& shape : builder.Shapes()) {
    def.shape = shape.shape.get();
    def.userData.pointer = physics::ContactTracker::FixtureTag(_id, shape.solidSide);
    // Box2D clones the shape, so the builder's own copy may go when this method returns.
    _fixtures.push_back({body->CreateFixture(&def), shape.authoredRadius});
  }
  // The raw layer, not the one FilterLayer fell back to. For layer 40, storing the fallback would
  // make Sync see a change every time.
  _filterLayer = gameObject().Layer();
  _filterVersion = PhysicsLayers::MatrixVersion();
  if (carrier != nullptr) carrier->OnShapesChanged();
  _world->WakeAround(*body);
}

void Collider2D::DestroyShape() {
  // Fixtures go one by one because a rigid body's body outlives them and may carry other
  // colliders' fixtures.
  if (_body != nullptr)
    for (const FixtureRecord& f : _fixtures) _body->DestroyFixture(f.fixture);
  _fixtures.clear();
  // Worked out before the pointers are cleared; a rigid body is told only once the fixtures are
  // gone.
  bool carried = _body != nullptr && _body != _ownBody;
  if (_ownBody != nullptr) _world->B2().DestroyBody(_ownBody);
  _ownBody = nullptr;
  _body = nullptr;
  if (carried && _attachedRigidbody != nullptr) _attachedRigidbody->OnShapesChanged();
}

// Stops short of the carrier's own object, so moving the carrier does not count as a change of
// shape. A collider two levels below it stores two poses; one on the same object stores none.
void Collider2D::RememberFrame(const Rigidbody2D* carrier) {
  const GameObject* top = carrier != nullptr ? &carrier->gameObject() : &gameObject();
  _frame.clear();
  for (const GameObject* o = &gameObject(); o != nullptr && o != top; o = o->Parent())
    _frame.push_back({o->transform().LocalPosition(), o->transform().LocalRotation(), o->transform().LocalScale()});
  _frameScale = top->transform().LossyScale();
}

bool Collider2D::FrameChanged(const Rigidbody2D* carrier) const {
  const GameObject* top = carrier != nullptr ? &carrier->gameObject() : &gameObject();
  size_t i = 0;
  for (const GameObject* o = &gameObject(); o != nullptr && o != top; o = o->Parent(), ++i) {
    const Transform& t = o->transform();
    if (i >= _frame.size() || !(_frame[i] == LocalPose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()}))
      return true;
  }
  // A path shorter than the stored one passes the loop, so the lengths are compared too.
  return i != _frame.size() || top->transform().LossyScale() != _frameScale;
}

void Collider2D::RefreshFilter() {
  int layer = FilterLayer();
  bool layerChanged = gameObject().Layer() != _filterLayer;
  for (const FixtureRecord& f : _fixtures) {
    // A new layer needs new filter data. After a change of the matrix alone the data stays, and
    // Box2D is asked to check the pairs again.
    if (layerChanged)
      f.fixture->SetFilterData(physics::LayerFilter::ForLayer(layer));
    else
      f.fixture->Refilter();
  }
  _filterLayer = gameObject().Layer();
  _filterVersion = PhysicsLayers::MatrixVersion();
}

void Collider2D::Sync() {
  if (!_live || _world == nullptr) return;
  Rigidbody2D* carrier = FindCarrier(gameObject());
  // A rebuild also renews the pose and the filter, so nothing below is needed after it.
  if (_shapeDirty || carrier != _attachedRigidbody || FrameChanged(carrier)) {
    Build();
    return;
  }
  // A carried collider moves with its rigid body; only one on its own static body follows the
  // Transform here.
  if (carrier == nullptr) {
    Vector2 position = transform().Position();
    float rotation = transform().Rotation();
    if (_ownBody == nullptr) {
      // The last build found no usable pose; try again once there is one.
      if (IsFinite(position) && std::isfinite(rotation)) Build();
      return;
    }
    if (position != _ownPosition || rotation != _ownRotation) {
      _ownPosition = position;
      _ownRotation = rotation;
      // An unusable pose leaves the body where it last stood.
      if (IsFinite(position) && std::isfinite(rotation)) {
        _ownBody->SetTransform(ToB2(position), rotation * math::Deg2Rad);
        _world->WakeAround(*_ownBody);
      }
    }
  }
  if (gameObject().Layer() != _filterLayer || PhysicsLayers::MatrixVersion() != _filterVersion) RefreshFilter();
}

void Collider2D::SyncForQuery() const {
  // Queries are logically read-only; bringing Box2D up to date first keeps their answers
  // consistent with the Transform the caller sees.
  if (_world != nullptr) {
    // The rigid body goes first, so that the fixtures are measured where the Transform now puts
    // them.
    if (_attachedRigidbody != nullptr) _attachedRigidbody->SyncFromTransform();
    const_cast<Collider2D*>(this)->Sync();
  }
}

// Does not sync by itself: the caller has to, as OverlapPoint does.
bool Collider2D::ContainsPoint(Vector2 point) const {
  if (!IsFinite(point)) return false;
  for (const FixtureRecord& f : _fixtures)
    if (physics::FixtureContains(*f.fixture, ToB2(point), f.authoredRadius)) return true;
  return false;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  SyncForQuery();
  return ContainsPoint(point);
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
  SyncForQuery();
  if (_fixtures.empty() || !IsFinite(point)) return transform().TransformPoint(_offset);
  float best = b2_maxFloat;
  b2Vec2 closest = ToB2(point);
  for (const FixtureRecord& f : _fixtures) {
    float distance = 0.0F;
    b2Vec2 candidate = physics::FixtureClosestPoint(*f.fixture, ToB2(point), f.authoredRadius, distance);
    if (distance >= best) continue;
    best = distance;
    closest = candidate;
    // Zero distance means the point is inside, and no other fixture can be closer.
    if (distance <= 0.0F) return point;
  }
  return FromB2(closest);
}

Rect Collider2D::Bounds() const {
  SyncForQuery();
  if (_fixtures.empty()) {
    Vector2 at = transform().TransformPoint(_offset);
    return {at.x, at.y, 0.0F, 0.0F};
  }
  // Starts from a real fixture, since an empty box would pull the origin into the result.
  b2AABB box = physics::FixtureBounds(*_fixtures[0].fixture, _fixtures[0].authoredRadius);
  for (size_t i = 1; i < _fixtures.size(); ++i)
    box.Combine(physics::FixtureBounds(*_fixtures[i].fixture, _fixtures[i].authoredRadius));
  // From corners to position and size: (1, 2) and (4, 6) give 1, 2, 3, 4.
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

}  // namespace engine
