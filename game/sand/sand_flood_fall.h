// Releases terrain that has lost its hold: loosens the given cells, then searches the clusters of
// pinned grains around them and drops every cluster that reaches no anchored border cell.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace game {

class Cell;
class Grain;
class SandWorldPro;

class SandFloodFall {
 public:
  static constexpr int SearchBudget = 500000;

  // A cell's marks: the last call in which it joined a cluster (id) and in which it was part of a
  // finished search (step).
  struct CellMarks {
    uint32_t id = 0;
    uint32_t step = 0;
  };

  explicit SandFloodFall(SandWorldPro& sandWorld);

  // Under syncLock, from a tick or from the main thread.
  void StartFloodFall(const std::vector<Cell*>& cells);
  uint32_t FloodFillId() const { return _floodFillId; }
  const std::deque<Cell*>& StartCells() const { return _startCells; }
  CellMarks& Marks(const Cell& cell);

  void FindCellsThatCanStartFloodFall(const std::vector<Cell*>& cells);
  void TryAddCellThatCanStartFloodFall(const std::vector<Cell*>& cells, int x, int y, bool start);
  void TryAddCellToFloodFall(const std::vector<Cell*>& cells, int x, int y);

 private:
  bool Loosen(const std::vector<Cell*>& cells);
  bool OnBorder(const Cell& cell) const;
  void Search(Cell* startCell);
  void Settle();

  SandWorldPro& _sandWorld;
  std::vector<Grain*> _floodFallList;
  std::vector<Cell*> _request;
  std::deque<Cell*> _startCells;
  uint32_t _floodFillId = 0;
  bool _floodFillFailed = false;
  // Marks cells already in _startCells, so the membership test does not scan the list.
  std::vector<uint32_t> _startMarks;
  uint32_t _startGeneration = 0;
  // Per cell, in the grid's order; kept here rather than in the cells, which the tick walks.
  std::vector<CellMarks> _marks;
};

}  // namespace game
