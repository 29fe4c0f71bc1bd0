// A catalogue built in code and recorders for the tool events and the log, for toolbox tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/log_lines.h"
#include "game/tools/sand_tool_data.h"
#include "game/tools/tool.h"
#include "game/tools/toolbox.h"
#include "game/tools/tools_data_list.h"

namespace game::testing {

// One entry per listed kind (every kind by default), sand kinds as SandToolData.
inline ToolsDataList MakeCatalogue(const std::vector<ToolType>& types = {AllToolTypes.begin(), AllToolTypes.end()}) {
  ToolsDataList list;
  for (ToolType type : types) {
    auto value = static_cast<int32_t>(type);
    std::unique_ptr<ToolData> data =
        value >= 128 && value <= 255 ? std::make_unique<SandToolData>() : std::make_unique<ToolData>();
    data->ToolType = type;
    data->Icon = "tool_" + ToolTypeName(type);
    list.ToolDatas.push_back(std::move(data));
  }
  return list;
}

using ToolUses = std::vector<std::pair<ToolType, int32_t>>;

inline ToolUses Contents(const std::vector<Tool>& tools) {
  ToolUses contents;
  for (const Tool& tool : tools) contents.emplace_back(tool.ToolType(), tool.Uses());
  return contents;
}

// Every tool event in the order raised: "updated [Sand:3 Eraser:1]", "selected Sand",
// "selected none", "status true".
class ToolEventLog {
 public:
  explicit ToolEventLog(Toolbox& toolbox) {
    toolbox.ToolboxUpdatedEvent.Add([this](const std::vector<Tool>& tools) {
      std::string line = "updated [";
      for (const Tool& tool : tools) {
        if (line.back() != '[') line += ' ';
        line += ToolTypeName(tool.ToolType());
        line += ':';
        line += std::to_string(tool.Uses());
      }
      lines.push_back(line + "]");
    });
    toolbox.ToolSelectedEvent.Add([this](const Tool* tool) {
      lines.push_back("selected " + (tool != nullptr ? ToolTypeName(tool->ToolType()) : std::string("none")));
    });
    toolbox.ToolsStatusChangedEvent.Add(
        [this](bool enabled) { lines.push_back(std::string("status ") + (enabled ? "true" : "false")); });
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
};


}  // namespace game::testing
