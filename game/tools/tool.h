// One kind of tool in the level's toolbox with its remaining uses; refers to its catalogue entry
// without owning it.
#pragma once

#include <cstdint>

#include "game/tools/tool_data.h"

namespace game {

class Tool {
 public:
  explicit Tool(const game::ToolData& toolData) : _toolData(&toolData) {}

  const game::ToolData& ToolData() const { return *_toolData; }
  game::ToolType ToolType() const { return _toolData->ToolType; }
  int32_t Uses() const { return _uses; }

  // Adds toolUses (negative takes away), never going below 0.
  void AddUses(int32_t toolUses);
  // Stores the value as given, without a floor.
  void SetUses(int32_t uses) { _uses = uses; }

 private:
  int32_t _uses = 0;
  const game::ToolData* _toolData;
};

}  // namespace game
