// The level's tool inventory: one Tool per kind with its uses, the selected tool, whether tools
// may be used at all, and the tool events announcing every change. One instance lives for the
// gameplay scene; level initialisation clears and refills it.
//
// Tools() is a std::vector<Tool>: tools are only ever appended (InitializeTools) or all removed
// (ClearTools), so a const Tool* from SelectedTool() or ToolSelectedEvent stays valid until the
// next InitializeTools or ClearTools. ToolboxUpdatedEvent passes the same vector by reference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/di/disposable.h"
#include "engine/di/initializable.h"
#include "engine/di/injectable.h"
#include "game/tools/level_tool_data.h"
#include "game/tools/tool.h"
#include "game/tools/tool_events.h"

namespace engine {
class Container;
}

namespace game {

class ToolsDataList;
class UndoManager;

class Toolbox : public engine::Injectable, public engine::Initializable, public engine::Disposable {
 public:
  ToolEvents::ToolboxUpdatedEvent ToolboxUpdatedEvent;
  ToolEvents::ToolsStatusChangedEvent ToolsStatusChangedEvent;
  ToolEvents::ToolSelectedEvent ToolSelectedEvent;

  // The container's way: default construction, then Inject.
  Toolbox();
  Toolbox(const ToolsDataList& toolsDataList, UndoManager& undoManager);
  Toolbox(const Toolbox&) = delete;
  Toolbox& operator=(const Toolbox&) = delete;
  ~Toolbox() override;

  // Resolves the catalogue and the undo manager.
  void Inject(engine::Container& container) override;
  // Listens for undo steps, to reselect a tool that an undo gave uses back.
  void Initialize() override;
  void Dispose() override;

  // Empties the toolbox and the selection; raises ToolboxUpdatedEvent with the empty list.
  void ClearTools();
  // Adds a level's allowance (uses of a kind listed twice are summed, floored at 0); a Sand tool
  // added here brings an Eraser with 1 use unless the toolbox has one. Keeps the selection.
  void InitializeTools(const std::vector<LevelToolData>& levelToolDataList);
  // False (and a log line) when the tool has no uses left. Throws when the toolbox lacks it.
  bool SelectTool(ToolType toolType);
  // Change the uses by +amount or -amount, floored at 0; a selected tool that reaches 0 is
  // deselected and remembered for reselection after an undo. Throw when the toolbox lacks it.
  void AddToolUseCount(ToolType toolType, int32_t amount);
  void SubstractToolUseCount(ToolType toolType, int32_t amount);
  // Stores amount as given; never changes the selection. Throws when the toolbox lacks it.
  void SetToolUseCount(ToolType toolType, int32_t amount);
  // 0 when the toolbox has no such tool.
  int32_t GetToolUses(ToolType toolType) const;
  bool CanUseTool(ToolType toolType) const;
  // Raises ToolsStatusChangedEvent, also when the value is unchanged.
  void SetToolsEnabled(bool enabled);

  const std::vector<Tool>& Tools() const { return _tools; }
  bool ToolIsSelected() const { return _selectedTool.has_value(); }
  bool ToolsEnabled() const { return _toolsEnabled; }
  // The selected tool, or null.
  const Tool* SelectedTool() const;

 private:
  void OnUndoActionPerformed();
  // Index into _tools of the first tool of that type, or none.
  std::optional<size_t> GetToolByType(ToolType toolType) const;
  // The same, throwing "Tool {0} not found in Toolbox" when absent.
  size_t RequireTool(ToolType toolType) const;
  void ChangeToolUseCount(ToolType toolType, int64_t change);
  // A new tool with no uses from its catalogue entry; false when the catalogue has none.
  bool AppendTool(ToolType toolType);

  const ToolsDataList* _toolsDataList = nullptr;
  UndoManager* _undoManager = nullptr;
  std::vector<Tool> _tools;
  // Indices into _tools, which only grows until the next ClearTools.
  std::optional<size_t> _selectedTool;
  std::optional<size_t> _lastSelectedTool;
  bool _toolsEnabled = false;
  bool _subscribed = false;
};

}  // namespace game
