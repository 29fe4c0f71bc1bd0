// Collects the cells around burning lava and runs the flood fall over them at most about once a
// second, so terrain that burning has cut loose drops without a search on every burn.
#pragma once

#include <unordered_set>
#include <vector>

namespace game {

class Cell;
class SandFloodFall;

class LavaDropHelper {
 public:
  explicit LavaDropHelper(SandFloodFall& floodFall) : _floodFall(floodFall) {}

  // None and duplicates are ignored.
  void AddCellForCheck(Cell* cell);
  // Once per simulation tick.
  void Tick();
  // Runs the flood fall over the queue now (takes syncLock).
  void StartFloodFall();
  void Clear();

  const std::vector<Cell*>& DropList() const { return _dropList; }
  float Timer() const { return _timer; }

 private:
  std::vector<Cell*> _dropList;
  std::unordered_set<const Cell*> _queued;  // the members of _dropList, for the duplicate test
  float _timer = 0.0F;
  SandFloodFall& _floodFall;
};

}  // namespace game
