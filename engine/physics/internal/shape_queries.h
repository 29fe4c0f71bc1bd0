// Point and bounds queries on single fixtures, measured on the authored geometry (without the
// skin Box2D adds to polygons and chains). Internal to engine/physics.
#pragma once

#include <box2d/box2d.h>

namespace engine::physics {

// Inside or on the boundary.
bool FixtureContains(const b2Fixture& fixture, const b2Vec2& point, float authoredRadius);

// The closest point of the fixture's shape (the point itself when inside) and its distance.
b2Vec2 FixtureClosestPoint(const b2Fixture& fixture, const b2Vec2& point, float authoredRadius, float& distance);

// Tight world bounds of the fixture at its body's current pose, valid on disabled bodies too.
b2AABB FixtureBounds(const b2Fixture& fixture, float authoredRadius);

}  // namespace engine::physics
