// The rule a grain follows each tick, read from the top. Every kind's Update starts here: the
// scan calls it on the grain's class as the cell's kind byte names it (Cell::Update), and the
// kind's .cpp instantiates the rule with its own class.
//
//   UpdateAs          once per tick: the tick stamp, ApplyVelocity, then a running colour fade
//   ApplyVelocityAs   the steps, in this order:
//     1. sink         a grain heavier than water swaps places with the water below it
//     2. fall         a free cell below: the speed grows by one cell a tick, downwards
//     3. slide        resting with no sideways speed: Slide, down a free lower diagonal
//     4. lock         no speed left: the grain locks in place until something pushes it
//     5. move         along the velocity to the last free cell on its line (MoveAlongVelocity)
//   Flow              water and lava then flow sideways (their Disperse, water.cpp and lava.cpp)
//
// Acid eats the grain below it (acid.cpp) and pinned terrain stays put until loosened
// (pinned.cpp); both then follow this rule as sand. The steps are bound at compile time, so they
// call each other directly and are inlined into the kind's Update.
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
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand/water.h"

namespace game {

inline SandNeighbourhood Grain::Around() const { return SandNeighbourhood(*_sandWorld); }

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

// The tick's entry: a grain that moved into a cell the scan reaches later has had its turn.
template <class Self>
bool Grain::UpdateAs() {
  uint32_t tick = Around().CurrentTick();
  if (_lastUpdateTick == tick) return true;
  _updated = false;
  _lastUpdateTick = tick;
  static_cast<Self*>(this)->Self::ApplyVelocity(true);
  if (_colorAnimation != 0) ColorStep();
  return _updated;
}

// The steps of one tick, numbered as in the list at the top.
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
    // 1. Sink: heavier grains sink through water one cell per tick; the water rises in their place.
    _cell->SwapGrains(*down);
    return;
  }
  if (!lava && !water) _flammable = true;
  if (down != nullptr && !downTaken) {
    // 2. Fall.
    Grain::Unlock();
    _updated = true;
    velocity.y -= 1.0F;
    _velocity.y = velocity.y;
  } else if (motion::IsZero(velocity.x) && disperse) {
    // 3. Slide (Grain::Slide below), or for water and lava the sideways flow.
    static_cast<Self*>(this)->Self::Disperse();
    velocity = _velocity;
  }
  if (!_cell->Taken()) return;
  if (motion::IsZero(velocity)) {
    // 4. Lock: at rest until pushed (SetVelocity unlocks).
    Grain::Lock();
    return;
  }
  // 5. Move.
  MoveAlongVelocity(velocity);
}

// 3. Slide: one cell sideways and down, to a free lower diagonal on a side drawn at random.
inline void Grain::Slide() {
  if (_locked) return;
  _updated = true;
  game::Cell* left = _cell->CellLeft();
  game::Cell* right = _cell->CellRight();
  if (CellTaken(left) && CellTaken(right)) return;
  int side = Around().Random().Next(0, 2) == 1 ? 1 : -1;
  game::Cell* sideCell = side == 1 ? right : left;
  if (sideCell == nullptr || sideCell->Taken()) return;
  // The grid is a rectangle: below the side cell there is a cell when there is one below this.
  game::Cell* down = _cell->CellDown();
  game::Cell* diagonal = down != nullptr ? down + side : nullptr;
  if (diagonal != nullptr && !diagonal->Taken()) diagonal->Takeover(*_cell);
}

// 5. Move: a float walk of whole steps along the velocity; the grain lands in the last free cell.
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
    // The last free cell of the walk is the first free one counted back from its far end.
    for (int i = rows; i > 0; --i) {
      game::Cell* at = cell + rowStep * i;
      if (!at->Taken()) {
        lastCell = at;
        break;
      }
    }
    if (up) Around().BeforeChangeAt(lastCell->Y());
  } else {
    lastCell = WalkAlong(velocity.Normalized(), steps);
    Around().BeforeChangeAt(lastCell->Y());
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

inline game::Cell* Grain::WalkAlong(engine::Vector2 movement, int steps) {
  game::Cell* lastCell = _cell;
  engine::Vector2 p(static_cast<float>(_cell->X()), static_cast<float>(_cell->Y()));
  for (int i = 0; i < steps; ++i) {
    p += movement;
    game::Cell* next = _sandWorld->GetCell(static_cast<int>(p.x), static_cast<int>(p.y));
    if (next == nullptr) break;
    // Taken cells do not stop the walk: the grain ends in the last free cell on the line.
    if (!next->Taken()) lastCell = next;
  }
  return lastCell;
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
  if ((movementDirection == 0) & (forced == 0)) movementDirection = Around().Random().NextDouble() > 0.5 ? -1 : 1;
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
