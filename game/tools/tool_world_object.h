// The base of every object a tool places in the level (bomb, mine, portal, attractor, skull box).
// The toolbox creates one under the finger (or picks a placed one up); it follows every finger
// update while the finger is inside the level and is placed at the next finger-up: inside the
// level's bounds it reports success, records its undo step and acts (OnToolUseSuccess);
// outside it reports failure and is destroyed. Map undo re-activates the objects it captured
// through Restore.
//
// Derived classes that override Inject, Awake or OnDestroy call the base version: it takes the
// services and subscribes to, and later leaves, the finger events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/weak_ref.h"
#include "engine/di/injectable.h"
#include "game/tools/level_play_area.h"
#include "game/tools/tool_events.h"
#include "game/undo/map_snapshot_object.h"

namespace engine {
class Camera;
class Rigidbody2D;
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class LevelPlayArea;
class SandExtensions;
class SandWorldPro;
class Toolbox;
struct ToolData;
class UndoManager;

class ToolWorldObject : public engine::Component, public engine::Injectable, public MapSnapshotObject {
 public:
  ToolEvents::ToolUseSuccessEvent ToolUseSuccessEvent;
  ToolEvents::ToolUseFailEvent ToolUseFailEvent;

  // The undo manager, the sand world and the toolbox are required; the main camera, the sand
  // extensions, the level's play area and touch input are taken when bound.
  void Inject(engine::Container& container) override;

  // Starts dragging a new object for the toolbox at the screen position.
  void InitializeFromToolbox(const game::ToolData& toolData, engine::Vector2 screenPosition);
  // Moves to the screen position's world point if it is inside the level; otherwise stays, so a
  // drag leaves the object at the last position inside the bounds.
  void SetPosition(engine::Vector2 screenPosition);
  // Starts dragging an object that was placed before.
  void PickUp();
  bool InBounds() const;
  // The placement: see the file comment.
  void StopDragging();
  // One undo step of a new placement: the placement itself, then a map snapshot, as enabled.
  void RecordUndo();

  // Runs each time the object is released inside the level's bounds, after its undo step.
  virtual void OnToolUseSuccess() {}
  // Runs when a placed object is picked up again.
  virtual void OnToolPickUp() {}
  // Makes the object active again; a rigid body on it is switched on one frame later, so that
  // the physics step first sees the placement that undo put back.
  void Restore() override;

  // The catalogue entry of the tool that placed it; null for objects a level places itself.
  const game::ToolData* ToolData() const { return _toolData; }
  bool Dragging() const { return _dragging; }
  bool PickedUp() const { return _pickedUp; }
  void SetRecordUndoTool(bool record) { _recordUndoTool = record; }
  void SetRecordUndoMap(bool record) { _recordUndoMap = record; }

 protected:
  void Awake() override;
  void OnDestroy() override;

  // The one-frame-delayed switch-on; the body is skipped if it was destroyed meanwhile.
  engine::Routine EnableRb(engine::WeakRef<engine::Rigidbody2D> rb);

  bool _recordUndoTool = true;
  bool _recordUndoMap = true;
  engine::Camera* _mainCamera = nullptr;
  UndoManager* _undoManager = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  SandExtensions* _sandExtensions = nullptr;
  Toolbox* _toolbox = nullptr;
  LevelPlayArea* _levelsManager = &LevelPlayArea::Silent();

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);

  engine::Touch* _touch = nullptr;
  bool _subscribed = false;
  bool _dragging = false;
  bool _pickedUp = false;
  const game::ToolData* _toolData = nullptr;
};

}  // namespace game
