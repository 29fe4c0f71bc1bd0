/*
 * Turns one press into a stroke of erasing. StartErasing arms it, each finger update inside the
 * level then erases a disc and moves the visualizer, and lifting a finger ends it. Erasing filters
 * the cells in range down to erasable grains, records the undo step if the stroke has none yet,
 * credits the Sand tool and only then removes the grains. The subscription flag pairs the touch
 * handlers added in Start with their removal in OnDestroy.
 */
#include "game/tools/eraser_controller.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/tools/level_play_area.h"
#include "game/tools/toolbox.h"
#include "game/tools/undo_action_tool_uses.h"
#include "game/undo/undo_action_map.h"
#include "game/undo/undo_manager.h"

namespace game {

void EraserController::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _mainCamera = &container.Resolve<engine::Camera>("MainCamera");
  _sandWorld = &container.Resolve<SandWorldPro>();
  _undoManager = &container.Resolve<UndoManager>();
  _toolbox = &container.Resolve<Toolbox>();
  _levelsManager = &container.ResolveOrSilent<LevelPlayArea>();
}

// In Start, after the toolbox subscribed: the update that starts a stroke then erases at once.
void EraserController::Start() {
  if (_touch == nullptr || _subscribed) return;
  _touch->OnFingerUpdate.Add(this, &EraserController::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &EraserController::OnFingerUp);
  _subscribed = true;
}

void EraserController::OnDestroy() {
  // The flag is set only after a non-null touch was subscribed to, so a component that never
  // started leaves here without using the pointer.
  if (!_subscribed) return;
  _touch->OnFingerUpdate.Remove(this, &EraserController::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &EraserController::OnFingerUp);
  _subscribed = false;
}

void EraserController::SetRadius(float radius) {
  _radius = radius;
  if (_radiusVisualizer != nullptr) _radiusVisualizer->transform().SetLocalScale({_radius, _radius});
}

void EraserController::SetRadiusVisualizer(engine::GameObject* radiusVisualizer) {
  _radiusVisualizer = radiusVisualizer;
  ShowVisualizer(false);
  // Applies the current radius to the new object, which may have been set before there was
  // anything to scale.
  SetRadius(_radius);
}

void EraserController::StartErasing(const engine::Finger& finger) {
  MoveVisualizer(finger.ScreenPosition);
  ShowVisualizer(true);
  // Clearing the flag gives each stroke its own undo step, recorded when the first grain is about
  // to go.
  _recordedUndo = false;
  _erasing = true;
}

bool EraserController::InBounds(engine::Vector2 screenPosition) const {
  return _levelsManager->InBoundsScreenPosition(screenPosition);
}

void EraserController::OnFingerUpdate(const engine::Finger& finger) {
  // An update outside the level is skipped without ending the stroke: the visualizer stays at its
  // last place inside, and erasing resumes when the finger comes back.
  if (!_erasing || !InBounds(finger.ScreenPosition)) return;
  EraseAt(finger.ScreenPosition);
  MoveVisualizer(finger.ScreenPosition);
}

void EraserController::OnFingerUp(const engine::Finger&) {
  if (!_erasing) return;
  _erasing = false;
  ShowVisualizer(false);
}

void EraserController::EraseAt(engine::Vector2 screenPosition) {
  // The whole disc at once, so the simulation thread never sees it half erased.
  std::scoped_lock lock(SandWorldPro::syncLock);
  engine::Vector2Int centre = _sandWorld->ScreenToSandPosition(screenPosition);
  std::vector<Cell*>& cells = _sandWorld->GetCellsInRange(centre.x, centre.y, _radius);
  // Drops free cells and grains that may not be erased, so the list's size is exactly the number
  // of grains removed and credited below.
  std::erase_if(cells, [](const Cell* cell) { return !cell->Taken() || !cell->Grain()->Erasable(); });
  // Leaving before the undo is recorded keeps a stroke over empty ground from adding a step that
  // changes nothing.
  if (cells.empty()) return;
  // Must come before the credit and the removal, since it stores the state to go back to. With 100
  // Sand uses and 12 grains under the disc, the step holds 100 while the tool goes on to 112.
  if (!_recordedUndo) RecordUndo();
  // Every erased grain goes back to Sand, whatever poured it. A level that offers the eraser
  // without Sand has nothing to credit, and erasing there must not fail.
  if (_toolbox->HasTool(ToolType::Sand)) _toolbox->AddToolUseCount(ToolType::Sand, static_cast<int32_t>(cells.size()));
  for (Cell* cell : cells) cell->RemoveGrain();
}

void EraserController::RecordUndo() {
  _recordedUndo = true;
  std::vector<std::unique_ptr<UndoAction>> step;
  step.push_back(std::make_unique<UndoActionMap>(*_sandWorld));
  // The tool's uses are read only when the level offers Sand; otherwise the step restores the map
  // alone.
  if (_toolbox->HasTool(ToolType::Sand))
    step.push_back(
        std::make_unique<UndoActionToolUses>(*_toolbox, ToolType::Sand, _toolbox->GetToolUses(ToolType::Sand)));
  _undoManager->Record(std::move(step));
}

void EraserController::ShowVisualizer(bool show) {
  if (_radiusVisualizer != nullptr) _radiusVisualizer->SetActive(show);
}

void EraserController::MoveVisualizer(engine::Vector2 screenPosition) {
  if (_radiusVisualizer != nullptr)
    _radiusVisualizer->transform().SetPosition(_mainCamera->ScreenToWorldPoint(screenPosition));
}

}  // namespace game
