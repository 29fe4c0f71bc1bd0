// The base motion rule, bound at compile time to the steps of each grain class. Included by the
// .cpp files of the kinds; every kind's Update instantiates the rule with its own class, so the
// steps of a tick call each other directly and can be inlined.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "game/sand/cell.h"
#include "game/sand/grain.h"
#include "game/sand/lava.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand/water.h"

namespace game {
namespace motion {

// v == 0 (either zero) on the bits: the float compare's NaN handling costs branches in the tick.
inline bool IsZero(float v) { return (std::bit_cast<uint32_t>(v) << 1) == 0; }
inline bool IsZero(engine::Vector2 v) {
  return ((std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y)) << 1) == 0;
}

// No grain crosses more than the grid per tick; the cap only keeps the cast defined.
inline constexpr float MaxSteps = 1.0e6F;
// True when the walk's direction is exactly (0, 1) or (0, -1): for these speeds the float square
// root of the speed squared is the speed itself. Far beyond, the square overflows and the walk's
// direction becomes (0, 0); below 1e-5 there is no direction either.
inline bool MovesAlongColumn(engine::Vector2 velocity) {
  float speed = std::abs(velocity.y);
  return IsZero(velocity.x) && speed > 1e-5F && speed < 1e18F;
}

}  // namespace motion

template <class Self>
bool Grain::UpdateAs() {
  uint32_t tick = _sandWorld->CurrentTick();
  if (_lastUpdateTick == tick) return true;
  _updated = false;
  _lastUpdateTick = tick;
  static_cast<Self*>(this)->Self::ApplyVelocity(true);
  if (_colorAnimation != 0) ColorStep();
  return _updated;
}

template <class Self>
void Grain::ApplyVelocityAs(bool disperse) {
  // The velocity is carried in registers: reading it back right after writing one component
  // would stall on the store.
  engine::Vector2 velocity = _velocity;
  // Only water and lava bind their own steps, so for every other class the grain is neither.
  constexpr bool water = std::is_same_v<Self, Water>;
  constexpr bool lava = std::is_same_v<Self, Lava>;
  assert(IsWater() == water && IsLava() == lava);
  game::Cell* down = _cell->CellDown();
  bool downTaken = down != nullptr && down->Taken();
  if (!water && downTaken && down->Type() == GrainType::Water) {
    // Heavier grains sink through water one cell per tick; the water rises in their place.
    _cell->SwapGrains(*down);
    return;
  }
  if (!lava && !water) _flammable = true;
  if (down != nullptr && !downTaken) {
    Grain::Unlock();
    _updated = true;
    velocity.y -= 1.0F;
    _velocity.y = velocity.y;
  } else if (motion::IsZero(velocity.x) && disperse) {
    static_cast<Self*>(this)->Self::Disperse();
    velocity = _velocity;
  }
  if (!_cell->Taken()) return;
  if (motion::IsZero(velocity)) {
    Grain::Lock();
    return;
  }
  MoveAlongVelocity(velocity);
}

inline void Grain::MoveAlongVelocity(engine::Vector2 velocity) {
  Grain::Unlock();
  _updated = true;
  float speedX = std::abs(velocity.x);
  float speedY = std::abs(velocity.y);
  int steps = static_cast<int>(std::min(std::max(speedX, speedY), motion::MaxSteps));
  game::Cell* cell = _cell;
  game::Cell* lastCell = cell;
  if (motion::MovesAlongColumn(velocity)) {
    // Straight up or down the float walk visits whole rows, so it can step by rows.
    bool up = velocity.y > 0.0F;
    int rows = std::min(steps, up ? _sandWorld->WorldHeight() - 1 - cell->Y() : cell->Y());
    ptrdiff_t rowStep = up ? cell->RowStride() : -cell->RowStride();
    game::Cell* next = cell;
    for (int i = 0; i < rows; ++i) {
      next += rowStep;
      lastCell = next->Taken() ? lastCell : next;
    }
  } else {
    lastCell = WalkAlong(velocity.Normalized(), steps);
  }
  // The rule wakes the neighbours of the grain's cell before the walk; the walk changes no flags,
  // and Takeover wakes them too, so a grain that moves leaves that to Takeover.
  if (lastCell != cell) {
    lastCell->Takeover(*cell);
  } else {
    cell->WakeNeighbors();
    _velocity = {};
  }
}

inline bool Grain::CellTaken(const game::Cell* cell) { return cell == nullptr || cell->Taken(); }

// A cell that holds the grain is taken.
inline bool Grain::InCell() const { return _cell != nullptr && _cell->Grain() == this; }

inline Grain::FlowCells Grain::GetFlowCells() const {
  assert(InCell());
  game::Cell* cell = _cell;
  game::Cell* left = cell->CellLeft();
  game::Cell* right = cell->CellRight();
  // The grid is a rectangle: a lower diagonal exists when the side and the cell below do.
  game::Cell* down = cell->CellDown();
  game::Cell* lowerLeft = left != nullptr && down != nullptr ? down - 1 : nullptr;
  game::Cell* lowerRight = right != nullptr && down != nullptr ? down + 1 : nullptr;
  // A missing cell is blocked. The grain's own cell, which is taken, is read in its place, so
  // that the test is a load either way and not a branch.
  auto blocked = [cell](const game::Cell* c) { return (c != nullptr ? c : cell)->Taken(); };
  return {left, right, blocked(lowerLeft), blocked(lowerRight), blocked(left), blocked(right)};
}

// Written as arithmetic rather than tests: which neighbours are free is the level's own
// randomness, and each test on it would mispredict about as often as it is taken. (Written as
// ?: the compiler turns the choices back into branches.)
inline Grain::FlowMove Grain::Flow(const FlowCells& cells, int& movementDirection) {
  // Down a diagonal when either lower diagonal is free, otherwise sideways; the pair in play
  // then decides the side just the same way.
  int diagonal = static_cast<int>(!(cells.lowerLeftBlocked & cells.lowerRightBlocked));
  int sideways = 1 - diagonal;
  int leftBlocked =
      (static_cast<int>(cells.lowerLeftBlocked) & diagonal) | (static_cast<int>(cells.leftBlocked) & sideways);
  int rightBlocked =
      (static_cast<int>(cells.lowerRightBlocked) & diagonal) | (static_cast<int>(cells.rightBlocked) & sideways);
  if ((leftBlocked & rightBlocked) != 0) {
    movementDirection = 0;
    _updated = false;
    return FlowMove::None;
  }
  // One side free: that side. Both free: the direction kept from before, drawn when there is none.
  int forced = leftBlocked - rightBlocked;
  if ((movementDirection == 0) & (forced == 0))
    movementDirection = _sandWorld->ThreadedRandom().NextDouble() > 0.5 ? -1 : 1;
  movementDirection = (movementDirection & -static_cast<int>(forced == 0)) | forced;
  // Free cells exist, so the target is found by its offset: one row down for a diagonal, then
  // one cell to the side.
  game::Cell* cell = _cell;
  ptrdiff_t offset = movementDirection - static_cast<ptrdiff_t>(cell->RowStride()) * diagonal;
  (cell + offset)->Takeover(*cell);
  _updated = true;
  return static_cast<FlowMove>(static_cast<int>(FlowMove::Sideways) - diagonal);
}

}  // namespace game
