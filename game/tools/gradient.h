// A colour gradient: colour keys at times 0..1, blended linearly between neighbours. Sand tools
// colour every poured grain by sampling one at a uniformly random time.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Random;
}

namespace game {

class Gradient {
 public:
  struct ColorKey {
    float Time = 0.0F;
    engine::Color Color;

    constexpr bool operator==(const ColorKey&) const = default;
  };

  Gradient() = default;
  // Keys sorted by time, each time in 0..1; throws std::invalid_argument otherwise or when empty.
  explicit Gradient(std::vector<ColorKey> keys);

  // Before the first key its colour, after the last key its colour; white when there are no keys.
  engine::Color Evaluate(float time) const;
  engine::Color Sample(engine::Random& random) const;
  const std::vector<ColorKey>& Keys() const { return _keys; }

 private:
  std::vector<ColorKey> _keys;
};

}  // namespace game
