// The kinds of grain and the record that tools fill to create them.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace game {

enum class GrainType : uint8_t {
  Pinned = 0,
  Normal = 1,
  Static = 2,
  Acid = 3,
  Water = 4,
  Lava = 5,
};

inline constexpr int GrainTypeCount = 6;

struct GrainData {
  engine::Vector2Int Position;
  engine::Color Color;
  GrainType Type = GrainType::Normal;
};

}  // namespace game
