// The level's tool inventory: one Tool per kind with its uses, the selected tool, whether tools
// may be used at all, and the tool events announcing every change. One instance lives for the
// gameplay scene; level initialisation clears and refills it.
//
// It also routes the player's finger to the tools: a press on a placed tool object picks it up
// again; otherwise the first moment the pressed finger is inside the level starts the selected
// tool once (creates and drags its object, or starts a pouring or erasing stroke).
//
// Tools() is a std::vector<Tool>: tools are only ever appended (InitializeTools) or all removed
// (ClearTools), so a const Tool* from SelectedTool() or ToolSelectedEvent stays valid until the
// next InitializeTools or ClearTools. ToolboxUpdatedEvent passes the same vector by reference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "engine/di/disposable.h"
#include "engine/di/initializable.h"
#include "engine/di/injectable.h"
#include "game/services/game_sounds.h"
#include "game/tools/level_tool_data.h"
#include "game/tools/tool.h"
#include "game/tools/tool_events.h"

namespace engine {
class Camera;
class Container;
class PhysicsWorld;
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class EraserController;
class LevelPlayArea;
class SandToolsController;
class ToolWorldObject;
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

  // Resolves the catalogue and the undo manager; the touch routing's services (touch input, the
  // main camera, physics, the level's play area, the stroke controllers, sounds) are optional, as a
  // bare container (tests, tools) has none of them. They are looked up again in Initialize, once
  // every binding is made.
  void Inject(engine::Container& container) override;
  // Listens for undo steps, to reselect a tool that an undo gave uses back, and for fingers.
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
  bool HasTool(ToolType toolType) const { return GetToolByType(toolType).has_value(); }

  // The finger handlers. Only the first finger of a press is tracked; a press ends at the next
  // finger-up of any finger.
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  // Creates the tool's object in the current level under the screen position and drags it; no
  // use is charged until it is placed. Null (and an error line) when it cannot be created.
  ToolWorldObject* SpawnToolWorldObject(const Tool& tool, engine::Vector2 screenPosition);

  // A tool object is being dragged, from its creation or pick-up until it is placed.
  bool DraggingTool() const { return _draggingTool; }
  // The current press has started the selected tool.
  bool UsingTool() const { return _usingTool; }
  bool FingerTracked() const { return _fingerDown.has_value(); }

 private:
  void ResolveOptionalServices();
  void OnUndoActionPerformed();
  // The placed tool object under the screen position, found by its pick-up collider, or null.
  ToolWorldObject* FindToolWorldObjectAt(engine::Vector2 screenPosition) const;
  void PickUp(ToolWorldObject& toolWorldObject);
  void StartSelectedTool(const engine::Finger& finger);
  void BeginDragging(ToolWorldObject& toolWorldObject);
  void EndDragging(ToolWorldObject& toolWorldObject);
  // A dragged object destroyed before it was placed (with the level, by undo, by itself) never
  // reports a result; without this check the toolbox would refuse every later tool.
  void ReleaseVanishedDrag();
  void OnToolUseSuccess(ToolWorldObject& toolWorldObject);
  void OnToolUseFail(ToolWorldObject& toolWorldObject);
  void PlayButtonLight();
  // Index into _tools of the first tool of that type, or none.
  std::optional<size_t> GetToolByType(ToolType toolType) const;
  // The same, throwing "Tool {0} not found in Toolbox" when absent.
  size_t RequireTool(ToolType toolType) const;
  void ChangeToolUseCount(ToolType toolType, int64_t change);
  // A new tool with no uses from its catalogue entry; false when the catalogue has none.
  bool AppendTool(ToolType toolType);

  const ToolsDataList* _toolsDataList = nullptr;
  engine::Container* _diContainer = nullptr;
  LevelPlayArea* _levelsManager = nullptr;
  SandToolsController* _sandToolsController = nullptr;
  EraserController* _eraserController = nullptr;
  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::Camera* _camera = nullptr;
  UndoManager* _undoManager = nullptr;
  engine::Touch* _touch = nullptr;
  engine::PhysicsWorld* _physicsWorld = nullptr;
  std::vector<Tool> _tools;
  // Indices into _tools, which only grows until the next ClearTools.
  std::optional<size_t> _selectedTool;
  std::optional<size_t> _lastSelectedTool;
  bool _toolsEnabled = false;
  bool _usingTool = false;
  bool _draggingTool = false;
  // The tracked finger's index.
  std::optional<int> _fingerDown;
  engine::WeakRef<ToolWorldObject> _draggedObject;
  bool _subscribedUndo = false;
  // The touch input the finger handlers were added to, so Dispose removes them from that one.
  engine::Touch* _subscribedTouch = nullptr;
};

}  // namespace game
