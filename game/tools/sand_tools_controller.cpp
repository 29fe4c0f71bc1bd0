/*
 * Pours a sand tool's grains while a finger is held. StartDropping arms the stroke, finger updates
 * only store the latest position inside the level, and Update pours there once per frame and
 * clears it. Each pour limits its count, records the undo step if the stroke has none yet, picks
 * random free cells, creates the grains and charges the tool for those really created. The pouring
 * sound follows the result, starting when grains appear and stopping when none do.
 */
#include "game/tools/sand_tools_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/touch.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/services/game_sounds.h"
#include "game/tools/level_play_area.h"
#include "game/tools/sand_tool_data.h"
#include "game/tools/toolbox.h"
#include "game/tools/undo_action_tool_uses.h"
#include "game/undo/undo_action_map.h"
#include "game/undo/undo_manager.h"

namespace game {

void SandToolsController::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _sandWorld = &container.Resolve<SandWorldPro>();
  _toolbox = &container.Resolve<Toolbox>();
  _undoManager = &container.Resolve<UndoManager>();
  _levelsManager = &container.ResolveOrSilent<LevelPlayArea>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
}

// In Start rather than Awake: the game screen's components may be injected after they woke, and
// the toolbox, subscribed at initialisation, must see each finger update first so that a stroke
// pours from its first frame.
void SandToolsController::Start() {
  if (_touch == nullptr || _subscribed) return;
  _touch->OnFingerUpdate.Add(this, &SandToolsController::OnFingerUpdate);
  _touch->OnFingerUp.Add(this, &SandToolsController::OnFingerUp);
  _subscribed = true;
}

void SandToolsController::OnDestroy() {
  if (!_subscribed) return;
  _touch->OnFingerUpdate.Remove(this, &SandToolsController::OnFingerUpdate);
  _touch->OnFingerUp.Remove(this, &SandToolsController::OnFingerUp);
  _subscribed = false;
}

void SandToolsController::StartDropping(const SandToolData& sandToolData) {
  // Only the address is kept, so the catalogue entry must outlive the stroke and any position
  // still waiting for Update.
  _selectedSandToolData = &sandToolData;
  _droppingSand = true;
  _recordedUndo = false;
  _dropCount = sandToolData.DropCountMin;
  // Starting below zero puts off the first growth by the initial delay plus one interval; later
  // steps need only the interval.
  _dropCountIncrementTimer = -DropCountIncrementInitialDelay;
}

bool SandToolsController::InBounds(engine::Vector2 screenPosition) const {
  return _levelsManager->InBoundsScreenPosition(screenPosition);
}

void SandToolsController::OnFingerUpdate(const engine::Finger& finger) {
  // Several updates in one frame overwrite each other, so the last one inside the level is where
  // the frame pours. Outside it nothing is stored, which makes Update stop the sound.
  if (_droppingSand && _selectedSandToolData != nullptr && InBounds(finger.ScreenPosition))
    _dropSandPosition = finger.ScreenPosition;
}

void SandToolsController::OnFingerUp(const engine::Finger&) {
  if (!_droppingSand) return;
  // A position already stored is left in place, so a tap that ends before the next Update still
  // pours once; the Update after that stops the sound again.
  _droppingSand = false;
  StopSand();
}

void SandToolsController::Update() {
  if (_dropSandPosition) {
    DropSand(*_dropSandPosition);
    // Each stored position pours once; without a new one the next frame takes the branch below.
    _dropSandPosition.reset();
  } else if (_soundsManager->SandPlaying()) {
    _soundsManager->StopSand();
  }
}

void SandToolsController::DropSand(engine::Vector2 screenPosition) {
  const SandToolData& data = *_selectedSandToolData;
  if (!_toolbox->CanUseTool(data.ToolType)) {
    StopSand();
    return;
  }
  AdvanceDropCount();
  int32_t uses = _toolbox->GetToolUses(data.ToolType);
  // The uses left cap the count, and the free cells cap it again below. With 10 uses, a count of
  // 25 and 40 free cells, 10 are picked; with 6 free cells, 6.
  int count = std::min(uses, _dropCount);
  std::vector<Cell*>& freeCells = FreeCellsAt(screenPosition);
  if (data.FillRadius || count >= static_cast<int>(freeCells.size())) count = static_cast<int>(freeCells.size());
  if (count == 0) {
    StopSand();
    return;
  }
  // Placed after the empty check, so a stroke that finds no free cell records nothing, and before
  // the grains and the charge, so the step holds the earlier map and uses.
  if (!_recordedUndo) RecordUndo(uses);
  FillGrainDataList(freeCells, count);
  int created = _sandWorld->CreateGrains(_droppedGrainDataList, true);
  // Charges the number created, which can be below the number listed when cells were taken in the
  // meantime.
  _toolbox->SubstractToolUseCount(data.ToolType, created);
  if (created == 0)
    StopSand();
  else
    StartSand();
}

// The count grows only in frames that pour, by at most one per frame and interval.
void SandToolsController::AdvanceDropCount() {
  _dropCountIncrementTimer += scene().time().deltaTime;
  if (_dropCountIncrementTimer < DropCountIncrementInterval) return;
  // Restarts from zero instead of carrying the surplus over, so a long frame still yields a single
  // step.
  _dropCountIncrementTimer = 0.0F;
  if (_dropCount < _selectedSandToolData->DropCountMax) ++_dropCount;
}

std::vector<Cell*>& SandToolsController::FreeCellsAt(engine::Vector2 screenPosition) {
  engine::Vector2Int cell = _sandWorld->ScreenToSandPosition(screenPosition);
  // The returned list is trimmed in place here and shrinks further while FillGrainDataList picks
  // from it.
  std::vector<Cell*>& cells = _sandWorld->GetCellsInRange(cell.x, cell.y, _selectedSandToolData->DropRadius);
  // Read without the lock: a cell taken meanwhile is refused by the grain creation, which takes it.
  std::erase_if(cells, [](const Cell* c) { return c->Taken(); });
  return cells;
}

void SandToolsController::FillGrainDataList(std::vector<Cell*>& freeCells, int count) {
  const SandToolData& data = *_selectedSandToolData;
  // The main thread's seeded source, so lockstep replays pour the same grains.
  engine::Random& random = engine::Random::Shared();
  _droppedGrainDataList.clear();
  for (int i = 0; i < count && !freeCells.empty(); ++i) {
    // The order and number of draws are part of what a replay repeats: one for the cell, then one
    // for the colour if the cell is accepted.
    int index = random.Range(0, static_cast<int>(freeCells.size()));
    Cell* cell = freeCells[static_cast<size_t>(index)];
    engine::Vector2Int position{cell->X(), cell->Y()};
    // A cell inside a closed area gets nothing; the pick still counts, so the frame pours less.
    if (_levelsManager->LevelLoaded() &&
        !_levelsManager->InBoundsWorldPosition(_sandWorld->SandToWorldPosition(position)))
      continue;
    _droppedGrainDataList.push_back(GrainData{position, data.Gradient.Sample(random), data.GrainType});
    // Removing the picked cell keeps it from being chosen twice in a frame. Erasing preserves the
    // order of the rest, so swapping in the last cell instead would change which cells the same
    // seed picks.
    freeCells.erase(freeCells.begin() + index);
  }
}

void SandToolsController::RecordUndo(int32_t uses) {
  _recordedUndo = true;
  std::vector<std::unique_ptr<UndoAction>> step;
  step.push_back(std::make_unique<UndoActionMap>(*_sandWorld));
  // Takes the uses read by DropSand before the charge, so undoing gives back what the stroke
  // spent.
  step.push_back(std::make_unique<UndoActionToolUses>(*_toolbox, _selectedSandToolData->ToolType, uses));
  _undoManager->Record(std::move(step));
}

// Reached in every frame that creates grains, not just the stroke's first.
void SandToolsController::StartSand() { _soundsManager->StartSand(_selectedSandToolData->GrainType); }

void SandToolsController::StopSand() { _soundsManager->StopSand(); }

}  // namespace game
