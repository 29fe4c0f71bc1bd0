// The tool catalogue: one entry per kind of tool (sand tools carry SandToolData), loaded from
// content/tools.json. The same instance serves the toolbox, the toolbox bar and the tutorials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tools/sand_tool_data.h"
#include "game/tools/tool_data.h"

namespace game {

class ToolsDataList {
 public:
  std::vector<std::unique_ptr<ToolData>> ToolDatas;

  // The first entry of that type, or null after the error line "No ToolData for type {0} found".
  const ToolData* GetToolDataByType(ToolType toolType) const;

  // Reads and checks a catalogue file: exactly one entry per ToolType, every field present and of
  // its type. Throws std::runtime_error naming the file, the entry and the field.
  static ToolsDataList LoadFile(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace game
