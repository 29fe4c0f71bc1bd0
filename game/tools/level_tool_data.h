// One entry of a level's tool allowance, or of a tools-usage challenge's limits.
#pragma once

#include <cstdint>

#include "game/tools/tool_type.h"

namespace game {

struct LevelToolData {
  // Qualified, since the field takes the type's own name.
  game::ToolType ToolType = game::ToolType::Bomb;
  int32_t Uses = 0;

  constexpr bool operator==(const LevelToolData&) const = default;
};

}  // namespace game
