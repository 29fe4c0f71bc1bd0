// Surface properties of a collider. Friction mixes as the square root of the product of both
// sides, bounciness as the larger of the two.
#pragma once

namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4F;
  float bounciness = 0.0F;

  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine
