// The signatures of the tool events, declared together.
#pragma once

#include <vector>

#include "engine/core/event.h"

namespace game {

class Tool;
class ToolWorldObject;

struct ToolEvents {
  // The toolbox's whole list, after every change of contents or counts.
  using ToolboxUpdatedEvent = engine::Event<const std::vector<Tool>&>;
  using ToolsStatusChangedEvent = engine::Event<bool>;
  // The selected tool, or null when the selected tool ran out of uses.
  using ToolSelectedEvent = engine::Event<const Tool*>;
  using ToolUseSuccessEvent = engine::Event<ToolWorldObject&>;
  using ToolUseFailEvent = engine::Event<ToolWorldObject&>;
};

}  // namespace game
