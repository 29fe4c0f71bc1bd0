// The kinds of grain and the record that tools fill to create them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

// The kinds' names, spelled as content files, reports and tests spell them; the one place they
// are written.
constexpr const char* GrainTypeName(GrainType type) {
  switch (type) {
    case GrainType::Pinned: return "Pinned";
    case GrainType::Normal: return "Normal";
    case GrainType::Static: return "Static";
    case GrainType::Acid: return "Acid";
    case GrainType::Water: return "Water";
    case GrainType::Lava: return "Lava";
  }
  return "Unknown";
}

// The kind of that exact name, or none.
constexpr std::optional<GrainType> GrainTypeFromName(std::string_view name) {
  for (int t = 0; t < GrainTypeCount; ++t)
    if (name == GrainTypeName(static_cast<GrainType>(t))) return static_cast<GrainType>(t);
  return std::nullopt;
}

struct GrainData {
  engine::Vector2Int Position;
  engine::Color Color;
  GrainType Type = GrainType::Normal;
};

}  // namespace game
