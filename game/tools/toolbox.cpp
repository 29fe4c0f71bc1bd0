#include "game/tools/toolbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "game/tools/tools_data_list.h"
#include "game/undo/undo_manager.h"

namespace game {

Toolbox::Toolbox() = default;

Toolbox::Toolbox(const ToolsDataList& toolsDataList, UndoManager& undoManager)
    : _toolsDataList(&toolsDataList), _undoManager(&undoManager) {}

Toolbox::~Toolbox() = default;

void Toolbox::Inject(engine::Container& container) {
  _toolsDataList = &container.Resolve<ToolsDataList>();
  _undoManager = &container.Resolve<UndoManager>();
}

void Toolbox::Initialize() {
  if (_subscribed || _undoManager == nullptr) return;
  _undoManager->UndoActionPerformedEvent.Add(this, &Toolbox::OnUndoActionPerformed);
  _subscribed = true;
}

void Toolbox::Dispose() {
  if (!_subscribed) return;
  _undoManager->UndoActionPerformedEvent.Remove(this, &Toolbox::OnUndoActionPerformed);
  _subscribed = false;
}

void Toolbox::ClearTools() {
  _selectedTool.reset();
  _lastSelectedTool.reset();
  _tools.clear();
  ToolboxUpdatedEvent.Raise(_tools);
}

void Toolbox::InitializeTools(const std::vector<LevelToolData>& levelToolDataList) {
  bool sandAdded = false;
  for (const LevelToolData& entry : levelToolDataList) {
    std::optional<size_t> index = GetToolByType(entry.ToolType);
    if (!index) {
      // A kind the catalogue lacks has been logged by the lookup; the level goes on without it.
      if (!AppendTool(entry.ToolType)) continue;
      index = _tools.size() - 1;
      sandAdded = sandAdded || entry.ToolType == ToolType::Sand;
    }
    _tools[*index].AddUses(entry.Uses);
  }
  // Poured sand can be erased again, so a level with sand gets the eraser after its own tools.
  if (sandAdded && !GetToolByType(ToolType::Eraser) && AppendTool(ToolType::Eraser)) _tools.back().AddUses(1);
  ToolboxUpdatedEvent.Raise(_tools);
}

bool Toolbox::SelectTool(ToolType toolType) {
  size_t index = RequireTool(toolType);
  int32_t uses = _tools[index].Uses();
  if (uses <= 0) {
    engine::Log::Info("Unable to select {0}, uses left: {1}", ToolTypeName(toolType), uses);
    return false;
  }
  _selectedTool = index;
  ToolSelectedEvent.Raise(&_tools[index]);
  return true;
}

void Toolbox::AddToolUseCount(ToolType toolType, int32_t amount) { ChangeToolUseCount(toolType, amount); }

void Toolbox::SubstractToolUseCount(ToolType toolType, int32_t amount) {
  ChangeToolUseCount(toolType, -static_cast<int64_t>(amount));
}

void Toolbox::SetToolUseCount(ToolType toolType, int32_t amount) {
  _tools[RequireTool(toolType)].SetUses(amount);
  ToolboxUpdatedEvent.Raise(_tools);
}

int32_t Toolbox::GetToolUses(ToolType toolType) const {
  std::optional<size_t> index = GetToolByType(toolType);
  return index ? _tools[*index].Uses() : 0;
}

bool Toolbox::CanUseTool(ToolType toolType) const { return _toolsEnabled && GetToolUses(toolType) > 0; }

void Toolbox::SetToolsEnabled(bool enabled) {
  _toolsEnabled = enabled;
  ToolsStatusChangedEvent.Raise(enabled);
}

const Tool* Toolbox::SelectedTool() const { return _selectedTool ? &_tools[*_selectedTool] : nullptr; }

void Toolbox::OnUndoActionPerformed() {
  if (_selectedTool || !_lastSelectedTool) return;
  const Tool& last = _tools[*_lastSelectedTool];
  if (last.Uses() > 0) SelectTool(last.ToolType());
}

std::optional<size_t> Toolbox::GetToolByType(ToolType toolType) const {
  for (size_t i = 0; i < _tools.size(); ++i)
    if (_tools[i].ToolType() == toolType) return i;
  return std::nullopt;
}

size_t Toolbox::RequireTool(ToolType toolType) const {
  std::optional<size_t> index = GetToolByType(toolType);
  if (!index) throw std::runtime_error(fmt::format("Tool {0} not found in Toolbox", ToolTypeName(toolType)));
  return *index;
}

void Toolbox::ChangeToolUseCount(ToolType toolType, int64_t change) {
  size_t index = RequireTool(toolType);
  Tool& tool = _tools[index];
  int64_t sum = tool.Uses() + change;
  tool.SetUses(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
  if (sum <= 0 && _selectedTool == index) {
    _lastSelectedTool = index;
    _selectedTool.reset();
    ToolSelectedEvent.Raise(nullptr);
  }
  ToolboxUpdatedEvent.Raise(_tools);
}

bool Toolbox::AppendTool(ToolType toolType) {
  const ToolData* data = _toolsDataList != nullptr ? _toolsDataList->GetToolDataByType(toolType) : nullptr;
  if (data == nullptr) return false;
  _tools.emplace_back(*data);
  return true;
}

}  // namespace game
