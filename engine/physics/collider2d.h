// Base of the 2D colliders. A collider's shape exists in the physics world while the component
// is enabled and its object active; it rides on the nearest Rigidbody2D on its object or its
// parents, and without one it sits on a static body of its own that follows its Transform.
// Sizes follow the Transform's scale.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

namespace physics {
class ShapeBuilder;
}

class Collider2D : public Component {
 public:
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  // Shifts the shape in the object's local space.
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  // Used for the body's mass when the rigid body does not set one.
  float Density() const { return _density; }
  void SetDensity(float density);
  const PhysicsMaterial2D& SharedMaterial() const { return _material; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);

  // The body this collider rides on; null when it has none (static).
  Rigidbody2D* AttachedRigidbody() const { return _attachedRigidbody; }

  // World bounding box of the shape; zero size at the object's position while it has none.
  Rect Bounds() const;
  // True when the point lies inside the shape or on its boundary (never for edges).
  bool OverlapPoint(Vector2 point) const;
  // The shape's point closest to `point`; the point itself when it lies inside. Without a shape
  // (disabled, inactive, or invalid) the collider counts as a single point at its position.
  Vector2 ClosestPoint(Vector2 point) const;

  // The collider kind, as error lines name it.
  virtual const char* TypeName() const = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape in the object's local space (offset included), built whenever it changes.
  virtual void AddShapes(physics::ShapeBuilder& builder) const = 0;
  // Subclasses call this when their geometry changes; the shape is rebuilt before the next
  // step or query.
  void MarkShapeDirty() { _shapeDirty = true; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  struct FixtureRecord {
    b2Fixture* fixture;
    float authoredRadius;
  };
  struct LocalPose {
    Vector2 position;
    float rotation;
    Vector2 scale;
    bool operator==(const LocalPose&) const = default;
  };

  bool HasShape() const { return !_fixtures.empty(); }
  // The nearest rigid body on the object or its parents that has a body in the world.
  static Rigidbody2D* FindCarrier(const GameObject& object);
  bool ContainsPoint(Vector2 point) const;
  b2Body* CreateOwnBody();
  int FilterLayer();
  // Brings the shape up to date with the Transform, the rigid body, the layer and the settings.
  void Sync();
  void SyncForQuery() const;
  void Build();
  void DestroyShape();
  void RefreshFilter();
  bool FrameChanged(const Rigidbody2D* carrier) const;
  void RememberFrame(const Rigidbody2D* carrier);
  // Forgets the world without touching Box2D (the world is going away).
  void Detach();

  PhysicsWorld* _world = nullptr;
  uint32_t _id = 0;
  bool _live = false;  // between OnEnable and OnDisable
  bool _isTrigger = false;
  Vector2 _offset;
  float _density = 1.0F;
  PhysicsMaterial2D _material;
  bool _shapeDirty = false;

  b2Body* _body = nullptr;     // carries the fixtures: the rigid body's, or _ownBody
  b2Body* _ownBody = nullptr;  // the static body of a collider without a rigid body
  Vector2 _ownPosition;        // the pose _ownBody was last given
  float _ownRotation = 0.0F;
  Rigidbody2D* _attachedRigidbody = nullptr;
  std::vector<FixtureRecord> _fixtures;
  std::vector<LocalPose> _frame;  // local poses from the object up to the body's object
  Vector2 _frameScale;            // the body object's scale the shape was built with
  int _filterLayer = -1;          // the object's layer the filter was made from
  uint64_t _filterVersion = 0;
  bool _reportedBadLayer = false;
};

}  // namespace engine
