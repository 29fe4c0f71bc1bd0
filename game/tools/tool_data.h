// One catalogue entry: how a kind of tool looks in the toolbox bar and what it creates when used.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/tools/tool_type.h"

namespace game {

struct ToolData {
  virtual ~ToolData() = default;

  // Qualified, since the field takes the type's own name.
  game::ToolType ToolType = game::ToolType::Bomb;
  // Name of the icon's picture in the art folder ("tool_bomb").
  std::string Icon;
  engine::Color IconTint = engine::Color::White();
  // Name of the object template created on use; empty for sand tools and the eraser.
  std::string SpawnOnUse;
  bool ShowUseCount = true;
  bool PlaySoundsOnSpawn = false;
  bool PlaySoundsOnUse = false;
};

}  // namespace game
