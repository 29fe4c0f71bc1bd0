// Conversions between the engine's value types and Box2D's. Internal to engine/physics.
#pragma once

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine::physics
