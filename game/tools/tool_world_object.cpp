#include "game/tools/tool_world_object.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/tools/level_play_area.h"
#include "game/tools/tool_data.h"
#include "game/tools/toolbox.h"
#include "game/tools/undo_action_tool.h"
#include "game/undo/undo_action_map.h"
#include "game/undo/undo_manager.h"

namespace game {

void ToolWorldObject::Inject(engine::Container& container) {
  _undoManager = &container.Resolve<UndoManager>();
  _sandWorld = &container.Resolve<SandWorldPro>();
  _toolbox = &container.Resolve<Toolbox>();
  _mainCamera = container.TryResolve<engine::Camera>("MainCamera");
  _sandExtensions = container.TryResolve<SandExtensions>();
  _levelsManager = &container.ResolveOrSilent<LevelPlayArea>();
  _touch = container.TryResolve<engine::Touch>();
}

void ToolWorldObject::Awake() {
  if (_touch == nullptr || _subscribed) return;
  _touch->OnFingerUpdate.Add(this, &ToolWorldObject::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &ToolWorldObject::OnFingerUp);
  _subscribed = true;
}

void ToolWorldObject::OnDestroy() {
  if (!_subscribed) return;
  _touch->OnFingerUpdate.Remove(this, &ToolWorldObject::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &ToolWorldObject::OnFingerUp);
  _subscribed = false;
}

void ToolWorldObject::InitializeFromToolbox(const game::ToolData& toolData, engine::Vector2 screenPosition) {
  _dragging = true;
  _toolData = &toolData;
  SetPosition(screenPosition);
}

void ToolWorldObject::SetPosition(engine::Vector2 screenPosition) {
  if (_mainCamera == nullptr) return;
  if (!_levelsManager->InBoundsScreenPosition(screenPosition)) return;
  transform().SetPosition(_mainCamera->ScreenToWorldPoint(screenPosition));
}

void ToolWorldObject::PickUp() {
  _dragging = true;
  _pickedUp = true;
  OnToolPickUp();
}

bool ToolWorldObject::InBounds() const { return _levelsManager->InBoundsWorldPosition(transform().Position()); }

void ToolWorldObject::StopDragging() {
  _dragging = false;
  if (InBounds()) {
    ToolUseSuccessEvent.Raise(*this);
    // A picked-up object's undo step is the position step the toolbox took at the pick-up.
    if (!_pickedUp) RecordUndo();
    _pickedUp = false;
    OnToolUseSuccess();
  } else {
    ToolUseFailEvent.Raise(*this);
    scene().Destroy(gameObject());
  }
}

void ToolWorldObject::RecordUndo() {
  if (!_recordUndoTool && !_recordUndoMap) return;
  std::vector<std::unique_ptr<UndoAction>> step;
  if (_recordUndoTool && _toolData != nullptr)
    step.push_back(std::make_unique<UndoActionTool>(*_toolbox, gameObject(), _toolData->ToolType));
  // Taken after the use was charged and before the object acts: a bomb's snapshot holds the map
  // before its explosion.
  if (_recordUndoMap) step.push_back(std::make_unique<UndoActionMap>(*_sandWorld));
  _undoManager->Record(std::move(step));
}

void ToolWorldObject::OnFingerUpdate(const engine::Finger& finger) {
  if (_dragging) SetPosition(finger.ScreenPosition);
}

void ToolWorldObject::OnFingerUp(const engine::Finger&) {
  if (!_dragging) return;
  // An object on its way out (undone, or removed by its own rules) is not placed any more.
  if (gameObject().DestroyRequested()) {
    _dragging = false;
    _pickedUp = false;
    return;
  }
  StopDragging();
}

void ToolWorldObject::Restore() {
  gameObject().SetActive(true);
  auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (rb == nullptr) return;
  if (IsActiveAndEnabled()) {
    StartRoutine(EnableRb(engine::WeakRef<engine::Rigidbody2D>(rb)));
  } else {
    // Under an inactive parent the body takes no part in the world anyway; it joins when the
    // tree is activated.
    rb->SetSimulated(true);
  }
}

engine::Routine ToolWorldObject::EnableRb(engine::WeakRef<engine::Rigidbody2D> rb) {
  co_await engine::NextFrame();
  if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(true);
}

}  // namespace game
