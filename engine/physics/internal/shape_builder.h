// Turns a collider's local geometry into Box2D shapes in the frame of the body that carries it,
// checking everything Box2D would otherwise assert on. Internal to engine/physics.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/edge_solid_side.h"

namespace engine {

class GameObject;

namespace physics {

struct BuiltShape {
  std::unique_ptr<b2Shape> shape;
  // The rounding the author asked for (circle radius, box edge radius), as opposed to the skin
  // radius Box2D adds to polygons and chains; queries and bounds use this one.
  float authoredRadius = 0.0F;
  // For edges solid on one side only: contacts that would push a body the other way are dropped.
  EdgeSolidSide solidSide = EdgeSolidSide::Both;
};

class ShapeBuilder {
 public:
  // `owner` holds the collider; `bodyObject` is the object whose pose the body follows (the
  // owner itself or an ancestor with the rigid body).
  ShapeBuilder(const GameObject& owner, const GameObject& bodyObject);

  // Maps a point in the owner's local space into the body's frame.
  Vector2 ToBody(Vector2 local) const;
  // Scales a length as the owner's scale does (the larger axis, as radii need one number).
  float ScaleLength(float length) const;

  void AddCircle(Vector2 localCenter, float localRadius);
  // A convex outline of 3..8 points; edgeRadius rounds its corners (0 for sharp ones).
  void AddConvex(const std::vector<Vector2>& localPoints, float localEdgeRadius = 0.0F);
  // A chain of segments that collides from both sides.
  void AddChain(const std::vector<Vector2>& localPoints, EdgeSolidSide side);

  std::vector<BuiltShape>& Shapes() { return _shapes; }
  const std::vector<std::string>& Errors() const { return _errors; }

 private:
  void AddSegments(const std::vector<b2Vec2>& points, EdgeSolidSide side);

  const GameObject& _owner;
  const GameObject& _bodyObject;
  Vector2 _bodyScale;
  float _lengthScale;
  std::vector<BuiltShape> _shapes;
  std::vector<std::string> _errors;
};

}  // namespace physics
}  // namespace engine
