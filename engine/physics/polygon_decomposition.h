// Splits a polygon outline into the convex pieces that the physics engine can simulate.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<Vector2>& outline);

// True when the outline (counter-clockwise) turns left or goes straight at every corner.
bool IsConvex(const std::vector<Vector2>& outline);

// Convex pieces of at most maxVertices corners each, counter-clockwise, covering a simple
// outline given in either winding. Repeated points and straight-through corners are dropped
// first. Empty when the outline has fewer than three corners, no area, or crosses itself.
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& outline, size_t maxVertices = 8);

}  // namespace engine
