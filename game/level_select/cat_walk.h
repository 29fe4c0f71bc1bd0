// One walk of the map's cat: straight segments through the points at an even speed, the cat
// turned to face the way it goes and hopping a little as it steps. The walker's first child is
// the cat's picture, which the turn and the hop move; the walker itself stays on the road.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace game {

class CatWalk {
 public:
  static constexpr float HopHeight = 0.12F;
  // Steps per unit of road.
  static constexpr float StepsPerUnit = 1.6F;

  // Points local to the walker's parent, its own place first.
  CatWalk(engine::Transform& walker, std::vector<engine::Vector2> points);

  // Where the walk is at this fraction (0 to 1) of its length.
  static engine::Vector2 PointAt(const std::vector<engine::Vector2>& points, float fraction);

  // Puts the walker at this fraction of the walk.
  void Apply(float fraction);

 private:
  engine::Transform& _walker;
  std::vector<engine::Vector2> _points;
  float _length = 0.0F;
  float _pictureBaseY = 0.0F;
};

}  // namespace game
