// Which of a cell's four neighbours exist and which of them must have their zone woken when the
// cell changes. Fixed when the world is built; packed into one byte so the cell stays small (the
// neighbours themselves sit next to the cell in the grid, see Cell::CellLeft and friends).
#pragma once

#include <cstdint>

namespace game {

class SandWorldPro;

class CellNeighbours {
 public:
  CellNeighbours() = default;
  // Looks the four neighbours up in the world; a wake flag whose neighbour is missing is cleared.
  CellNeighbours(const SandWorldPro& sandWorld, int x, int y, bool canWakeLeft, bool canWakeRight, bool canWakeUp,
                 bool canWakeDown);

  bool HasLeft() const { return (_bits & Left) != 0; }
  bool HasRight() const { return (_bits & Right) != 0; }
  bool HasUp() const { return (_bits & Up) != 0; }
  bool HasDown() const { return (_bits & Down) != 0; }
  bool WakeLeft() const { return (_bits & (Left << WakeShift)) != 0; }
  bool WakeRight() const { return (_bits & (Right << WakeShift)) != 0; }
  bool WakeUp() const { return (_bits & (Up << WakeShift)) != 0; }
  bool WakeDown() const { return (_bits & (Down << WakeShift)) != 0; }
  bool CanWake() const { return (_bits >> WakeShift) != 0; }

 private:
  static constexpr uint8_t Left = 1, Right = 2, Up = 4, Down = 8;
  static constexpr int WakeShift = 4;

  uint8_t _bits = 0;
};

}  // namespace game
