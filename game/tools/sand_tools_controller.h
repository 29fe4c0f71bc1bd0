// Pours the selected sand tool's grains under the finger. The toolbox starts a stroke once per
// press; from then on the controller follows the finger updates by itself and pours once per
// frame, at the per-frame count of the stroke (growing after an initial delay), into the free
// cells of the pouring disc, until any finger is lifted. A stroke's first grains record one undo
// step: the map before them and the tool's uses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "game/sand/grain_type.h"
#include "game/services/game_sounds.h"
#include "game/tools/level_play_area.h"

namespace engine {
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class Cell;
class LevelPlayArea;
class SandWorldPro;
struct SandToolData;
class Toolbox;
class UndoManager;

class SandToolsController : public engine::Component, public engine::Injectable {
 public:
  static constexpr float DropCountIncrementInterval = 0.05F;
  static constexpr float DropCountIncrementInitialDelay = 2.0F;

  // Touch input, the sand world, the toolbox and the undo manager are required; the level's play
  // area and the sounds are taken when bound (without them no level is in play, and all is quiet).
  void Inject(engine::Container& container) override;

  void StartDropping(const SandToolData& sandToolData);
  // The entry of the current (or last) stroke, or null before the first.
  const SandToolData* SelectedSandToolData() const { return _selectedSandToolData; }
  bool DroppingSand() const { return _droppingSand; }
  int32_t DropCount() const { return _dropCount; }
  // The level's bounds test; false without a level.
  bool InBounds(engine::Vector2 screenPosition) const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  // One frame's pour at the screen position.
  void DropSand(engine::Vector2 screenPosition);
  void AdvanceDropCount();
  // The disc's free cells, in the world's order, into the world's reusable list.
  std::vector<Cell*>& FreeCellsAt(engine::Vector2 screenPosition);
  void FillGrainDataList(std::vector<Cell*>& freeCells, int count);
  void RecordUndo(int32_t uses);
  void StartSand();
  void StopSand();

  SandWorldPro* _sandWorld = nullptr;
  Toolbox* _toolbox = nullptr;
  UndoManager* _undoManager = nullptr;
  LevelPlayArea* _levelsManager = &LevelPlayArea::Silent();
  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::Touch* _touch = nullptr;
  bool _subscribed = false;

  bool _droppingSand = false;
  const SandToolData* _selectedSandToolData = nullptr;
  std::vector<GrainData> _droppedGrainDataList;
  bool _recordedUndo = false;
  int32_t _dropCount = 0;
  float _dropCountIncrementTimer = 0.0F;
  std::optional<engine::Vector2> _dropSandPosition;
};

}  // namespace game
