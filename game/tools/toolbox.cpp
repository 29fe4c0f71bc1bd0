/*
 * Keeps the level's tools with their uses and selection, and turns finger events into tool
 * actions. A finger-down on a placed object picks it up; otherwise the first finger update inside
 * the level starts the selected tool. A dragged object answers through its success or fail event,
 * and its use is charged on success. Every route that ends a drag must clear the dragging state,
 * because no tool starts while it is set. Injection comes before Initialize, which subscribes to
 * the services found by then.
 */
#include "game/tools/toolbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/services/game_sounds.h"
#include "game/tools/eraser_controller.h"
#include "game/tools/level_play_area.h"
#include "game/tools/sand_tools_controller.h"
#include "game/tools/tool_world_object.h"
#include "game/tools/tools_data_list.h"
#include "game/tools/undo_action_tool_word_object_position.h"
#include "game/undo/undo_manager.h"

namespace game {

Toolbox::Toolbox() = default;

Toolbox::Toolbox(const ToolsDataList& toolsDataList, UndoManager& undoManager)
    : _toolsDataList(&toolsDataList), _undoManager(&undoManager) {}

Toolbox::~Toolbox() = default;

void Toolbox::Inject(engine::Container& container) {
  _diContainer = &container;
  _toolsDataList = &container.Resolve<ToolsDataList>();
  _undoManager = &container.Resolve<UndoManager>();
  ResolveOptionalServices();
}

// Fills just the fields still unset, so the second run from Initialize keeps what Inject already
// found. A toolbox built with the two-argument constructor has no container and skips the lookup.
void Toolbox::ResolveOptionalServices() {
  if (_diContainer == nullptr) return;
  engine::Container& c = *_diContainer;
  if (_levelsManager == nullptr) _levelsManager = c.TryResolve<LevelPlayArea>();
  if (_sandToolsController == nullptr) _sandToolsController = c.TryResolve<SandToolsController>();
  if (_eraserController == nullptr) _eraserController = c.TryResolve<EraserController>();
  // The silent sounds object marks "not found yet" here, as null does for the other services.
  if (_soundsManager == &GameSounds::Silent()) _soundsManager = &c.ResolveOrSilent<GameSounds>();
  if (_camera == nullptr) _camera = c.TryResolve<engine::Camera>("MainCamera");
  if (_touch == nullptr) _touch = c.TryResolve<engine::Touch>();
  if (_physicsWorld == nullptr) _physicsWorld = c.TryResolve<engine::PhysicsWorld>();
}

void Toolbox::Initialize() {
  // The toolbox may have been made before the scene's components were bound.
  ResolveOptionalServices();
  // Each subscription has its own guard. A repeated Initialize therefore adds no handler twice,
  // yet can still add the finger handlers if touch input was not available the first time.
  if (!_subscribedUndo && _undoManager != nullptr) {
    _undoManager->UndoActionPerformedEvent.Add(this, &Toolbox::OnUndoActionPerformed);
    _subscribedUndo = true;
  }
  if (_subscribedTouch == nullptr && _touch != nullptr) {
    _touch->OnFingerDown.Add(this, &Toolbox::OnFingerDown);
    _touch->OnFingerUpdate.Add(this, &Toolbox::OnFingerUpdate);
    _touch->OnFingerUp.Add(this, &Toolbox::OnFingerUp);
    _subscribedTouch = _touch;
  }
}

// Resets the guards as it unsubscribes, so a second call does nothing and a later Initialize can
// subscribe again. While subscribed, it calls into the undo manager and the touch input, so both
// must still exist.
void Toolbox::Dispose() {
  if (_subscribedUndo) {
    _undoManager->UndoActionPerformedEvent.Remove(this, &Toolbox::OnUndoActionPerformed);
    _subscribedUndo = false;
  }
  if (_subscribedTouch != nullptr) {
    _subscribedTouch->OnFingerDown.Remove(this, &Toolbox::OnFingerDown);
    _subscribedTouch->OnFingerUpdate.Remove(this, &Toolbox::OnFingerUpdate);
    _subscribedTouch->OnFingerUp.Remove(this, &Toolbox::OnFingerUp);
    _subscribedTouch = nullptr;
  }
}

void Toolbox::ClearTools() {
  _usingTool = false;
  // Both indices go before the list is emptied and announced; a leftover one would make
  // SelectedTool read past the end. No ToolSelectedEvent is raised for the lost selection.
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
    // Each entry is floored on its own, so order matters with negative uses: 2, then -5, then 3
    // ends at 3, because the second step stops at 0.
    _tools[*index].AddUses(entry.Uses);
  }
  // Poured sand can be erased again, so a level with sand gets the eraser after its own tools.
  if (sandAdded && !GetToolByType(ToolType::Eraser) && AppendTool(ToolType::Eraser)) _tools.back().AddUses(1);
  ToolboxUpdatedEvent.Raise(_tools);
}

bool Toolbox::SelectTool(ToolType toolType) {
  size_t index = RequireTool(toolType);
  int32_t uses = _tools[index].Uses();
  // A refused tool leaves the earlier selection in place and raises no event.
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
  // Widened before the negation, because the smallest int32_t has no positive counterpart.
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

// A kind the toolbox lacks counts as 0 uses, so this answers false where SelectTool would throw.
bool Toolbox::CanUseTool(ToolType toolType) const { return _toolsEnabled && GetToolUses(toolType) > 0; }

void Toolbox::SetToolsEnabled(bool enabled) {
  _toolsEnabled = enabled;
  ToolsStatusChangedEvent.Raise(enabled);
}

const Tool* Toolbox::SelectedTool() const { return _selectedTool ? &_tools[*_selectedTool] : nullptr; }

// Reselects the tool that ran out, unless another has been selected since. If the last Bomb was
// placed (1 to 0) and an undo brings the count back to 1, Bomb is selected again. The uses must
// already be restored when the event arrives.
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
  // A 64-bit sum cannot wrap: 2147483647 plus 1 is clamped back to 2147483647.
  int64_t sum = tool.Uses() + change;
  tool.SetUses(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
  // Tests the unclamped sum: 1 use minus 3 gives -2, which is stored as 0 and deselects the tool.
  // The selection is cleared before the event, so a listener that asks for SelectedTool gets null.
  // A tool that was not selected is not remembered.
  if (sum <= 0 && _selectedTool == index) {
    _lastSelectedTool = index;
    _selectedTool.reset();
    ToolSelectedEvent.Raise(nullptr);
  }
  ToolboxUpdatedEvent.Raise(_tools);
}

void Toolbox::OnFingerDown(const engine::Finger& finger) {
  if (_fingerDown) return;
  // Tracked even while tools are disabled: OnFingerUpdate tests the switch again, so the same
  // press can start a tool once they are enabled.
  _fingerDown = finger.Index;
  if (!_toolsEnabled) return;
  ToolWorldObject* toolWorldObject = FindToolWorldObjectAt(finger.ScreenPosition);
  // Objects the level places itself carry no catalogue entry and stay where they are.
  if (toolWorldObject == nullptr || toolWorldObject->ToolData() == nullptr) return;
  PickUp(*toolWorldObject);
}

void Toolbox::OnFingerUpdate(const engine::Finger& finger) {
  // Comes first, since a drag whose object is gone would otherwise fail the test below and block
  // the selected tool.
  ReleaseVanishedDrag();
  if (!_fingerDown || !_selectedTool || _usingTool || _levelsManager == nullptr || !_levelsManager->LevelLoaded() ||
      !_toolsEnabled || _draggingTool)
    return;
  if (!_levelsManager->InBoundsScreenPosition(finger.ScreenPosition)) return;
  // Once per press: sliding in from the bar starts the tool where the finger enters the level.
  _usingTool = true;
  StartSelectedTool(finger);
}

void Toolbox::OnFingerUp(const engine::Finger&) {
  if (_fingerDown) {
    _fingerDown.reset();
    _usingTool = false;
  }
  // A drag whose object is still alive is left alone here; the object's own finger-up handler
  // places it and reports the result.
  ReleaseVanishedDrag();
}

ToolWorldObject* Toolbox::SpawnToolWorldObject(const Tool& tool, engine::Vector2 screenPosition) {
  const ToolData* entry = _toolsDataList->GetToolDataByType(tool.ToolType());
  if (entry == nullptr) return nullptr;
  engine::GameObject* level = _levelsManager != nullptr ? _levelsManager->PlacedObjectsParent() : nullptr;
  engine::Templates* templates = _diContainer != nullptr ? _diContainer->TryResolve<engine::Templates>() : nullptr;
  if (level == nullptr || templates == nullptr || !templates->Has(entry->SpawnOnUse)) {
    engine::Log::Error("Unable to create {0}: no level or no template \"{1}\"", ToolTypeName(tool.ToolType()),
                       entry->SpawnOnUse);
    return nullptr;
  }
  engine::Scene& scene = *level->GetScene();
  engine::GameObject& object = _diContainer->Instantiate(*templates, entry->SpawnOnUse, scene);
  auto* toolWorldObject = object.GetComponent<ToolWorldObject>();
  if (toolWorldObject == nullptr) {
    engine::Log::Error("Template \"{0}\" of {1} has no ToolWorldObject on its root", entry->SpawnOnUse,
                       ToolTypeName(tool.ToolType()));
    // Without this the new object would stay in the scene with no drag that could ever place it.
    scene.Destroy(object);
    return nullptr;
  }
  // Under the level, so that it goes with the level.
  object.SetParent(level, true);
  toolWorldObject->InitializeFromToolbox(*entry, screenPosition);
  BeginDragging(*toolWorldObject);
  return toolWorldObject;
}

ToolWorldObject* Toolbox::FindToolWorldObjectAt(engine::Vector2 screenPosition) const {
  if (_camera == nullptr || _physicsWorld == nullptr) return nullptr;
  engine::Vector2 point = _camera->ScreenToWorldPoint(screenPosition);
  // Limited to the pick-up layer, so an object's other colliders do not count as a hit.
  engine::Collider2D* collider = _physicsWorld->OverlapPoint(point, engine::LayerMask::GetMask({"PickUpCollider"}));
  // Searches upwards, because the pick-up collider may sit on a child of the tool object.
  return collider != nullptr ? collider->gameObject().GetComponentInParent<ToolWorldObject>() : nullptr;
}

// Hands a placed object back to the finger. With 2 uses left the count is 3 while it is held and 2
// again once placed; released outside the level, the object is destroyed and the count stays 3.
void Toolbox::PickUp(ToolWorldObject& toolWorldObject) {
  std::vector<std::unique_ptr<UndoAction>> step;
  step.push_back(std::make_unique<UndoActionToolWordObjectPosition>(toolWorldObject));
  // Recorded before the drag can move the object, so the step is built from the position it was
  // placed at.
  _undoManager->Record(std::move(step));
  ToolType type = toolWorldObject.ToolData()->ToolType;
  // AddToolUseCount throws for a kind the toolbox lacks, so such an object is not picked up.
  if (!GetToolByType(type)) return;
  // The use comes back while the object is held; placing it again takes it.
  AddToolUseCount(type, 1);
  BeginDragging(toolWorldObject);
  toolWorldObject.PickUp();
}

// Needs a selection, which OnFingerUpdate has checked. The template name decides first: an entry
// that has one creates an object whatever its type, and the sand and eraser branches are reached
// only without one.
void Toolbox::StartSelectedTool(const engine::Finger& finger) {
  const Tool& tool = _tools[*_selectedTool];
  const ToolData& entry = tool.ToolData();
  if (!entry.SpawnOnUse.empty()) {
    if (SpawnToolWorldObject(tool, finger.ScreenPosition) != nullptr && entry.PlaySoundsOnSpawn) PlayButtonLight();
  } else if (const auto* sandToolData = dynamic_cast<const SandToolData*>(&entry)) {
    if (_sandToolsController != nullptr) _sandToolsController->StartDropping(*sandToolData);
  } else if (tool.ToolType() == ToolType::Eraser) {
    if (_eraserController != nullptr) _eraserController->StartErasing(finger);
  }
}

void Toolbox::BeginDragging(ToolWorldObject& toolWorldObject) {
  toolWorldObject.ToolUseSuccessEvent.Add(this, &Toolbox::OnToolUseSuccess);
  toolWorldObject.ToolUseFailEvent.Add(this, &Toolbox::OnToolUseFail);
  // Held weakly, because the object may be destroyed in mid-drag; ReleaseVanishedDrag then finds
  // null.
  _draggedObject = engine::WeakRef<ToolWorldObject>(&toolWorldObject);
  _draggingTool = true;
}

// Undoes BeginDragging, so a later pick-up subscribes afresh. It also runs from inside the
// object's own success or fail event, so that event has to allow handlers to be removed while it
// is being raised.
void Toolbox::EndDragging(ToolWorldObject& toolWorldObject) {
  _draggingTool = false;
  toolWorldObject.ToolUseSuccessEvent.Remove(this, &Toolbox::OnToolUseSuccess);
  toolWorldObject.ToolUseFailEvent.Remove(this, &Toolbox::OnToolUseFail);
  if (_draggedObject == &toolWorldObject) _draggedObject = {};
}

void Toolbox::ReleaseVanishedDrag() {
  if (!_draggingTool) return;
  ToolWorldObject* dragged = _draggedObject.Get();
  // A destroyed object took its events with it, so just the toolbox's own state is reset. One that
  // is merely marked for destruction still exists and can be unsubscribed properly; its finger-up
  // handler drops the drag without raising a result.
  if (dragged == nullptr) {
    _draggingTool = false;
    _draggedObject = {};
  } else if (dragged->gameObject().DestroyRequested()) {
    EndDragging(*dragged);
  }
}

void Toolbox::OnToolUseSuccess(ToolWorldObject& toolWorldObject) {
  // The drag ends before the charge, so listeners told of the new count already see DraggingTool
  // as false. The charge in turn precedes the object's undo step, because StopDragging raises this
  // event first.
  EndDragging(toolWorldObject);
  const ToolData* entry = toolWorldObject.ToolData();
  if (entry == nullptr) return;
  SubstractToolUseCount(entry->ToolType, 1);
  if (entry->PlaySoundsOnUse) PlayButtonLight();
}

// Charges nothing: a new object has not cost a use yet, and a picked-up one had its use returned
// at the pick-up.
void Toolbox::OnToolUseFail(ToolWorldObject& toolWorldObject) { EndDragging(toolWorldObject); }

void Toolbox::PlayButtonLight() { _soundsManager->PlayButtonLight(); }

// The tool starts with 0 uses, which the caller then adds. Callers first check that the kind is
// absent, since lookups stop at the first match. Growing the vector may move its tools, so
// pointers taken earlier must not be kept.
bool Toolbox::AppendTool(ToolType toolType) {
  const ToolData* data = _toolsDataList != nullptr ? _toolsDataList->GetToolDataByType(toolType) : nullptr;
  if (data == nullptr) return false;
  _tools.emplace_back(*data);
  return true;
}

}  // namespace game
