#include "game/sand/grain.h"

#include <algorithm>
#include <cmath>

#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"

namespace game {
namespace {

bool IsKeyColor(engine::Color c) {
  float dr = c.r - Cell::Transparent.r;
  float dg = c.g - Cell::Transparent.g;
  float db = c.b - Cell::Transparent.b;
  float da = c.a - Cell::Transparent.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10F;
}

// No grain crosses more than the grid per tick; the cap only keeps the cast defined.
constexpr float MaxSteps = 1.0e6F;

}  // namespace

Grain::Grain(SandWorldPro& sandWorld, engine::Color color, bool erasable, GrainType kind)
    : _sandWorld(&sandWorld), _kind(kind), _erasable(erasable) {
  SetColor(color, false);
}

bool Grain::Update() {
  uint32_t tick = _sandWorld->CurrentTick();
  if (_lastUpdateTick == tick) return true;
  _updated = false;
  _lastUpdateTick = tick;
  ApplyVelocity(true);
  if (_colorAnimation != 0) ColorStep();
  return _updated;
}

void Grain::ApplyVelocity(bool disperse) {
  game::Cell* down = _cell->CellDown();
  if (down != nullptr && down->Taken() && _kind != GrainType::Water && down->Type() == GrainType::Water) {
    // Heavier grains sink through water one cell per tick; the water rises in their place.
    _cell->SwapGrains(*down);
    return;
  }
  if (_kind != GrainType::Lava && _kind != GrainType::Water) _flammable = true;
  if (down != nullptr && !down->Taken()) {
    Unlock();
    _updated = true;
    _velocity.y -= 1.0F;
  } else if (_velocity.x == 0.0F && disperse) {
    Disperse();
  }
  if (!_cell->Taken()) return;
  if (_velocity.x == 0.0F && _velocity.y == 0.0F) {
    Lock();
    return;
  }
  MoveAlongVelocity();
}

void Grain::MoveAlongVelocity() {
  Unlock();
  _updated = true;
  int steps = static_cast<int>(std::min(std::max(std::abs(_velocity.x), std::abs(_velocity.y)), MaxSteps));
  game::Cell* lastCell = _cell;
  _cell->WakeNeighbors();
  if (_velocity.x == 0.0F && std::abs(_velocity.y) > 1e-5F) {
    // Straight up or down the direction is exactly (0, 1) or (0, -1) and the float walk visits
    // whole rows, so it can step by rows.
    int direction = _velocity.y > 0.0F ? 1 : -1;
    int rowsLeft = direction > 0 ? _sandWorld->WorldHeight() - 1 - _cell->Y() : _cell->Y();
    int rowStep = direction * _sandWorld->WorldWidth();
    game::Cell* next = _cell;
    for (int i = 0; i < steps && i < rowsLeft; ++i) {
      next += rowStep;
      if (!next->Taken()) lastCell = next;
    }
  } else {
    WalkAlong(_velocity.Normalized(), steps, lastCell);
  }
  if (lastCell != _cell) {
    lastCell->Takeover(*_cell);
  } else {
    _velocity = {};
  }
}

void Grain::WalkAlong(engine::Vector2 movement, int steps, game::Cell*& lastCell) {
  engine::Vector2 p(static_cast<float>(_cell->X()), static_cast<float>(_cell->Y()));
  for (int i = 0; i < steps; ++i) {
    p += movement;
    game::Cell* next = _sandWorld->GetCell(static_cast<int>(p.x), static_cast<int>(p.y));
    if (next == nullptr) break;
    // Taken cells do not stop the walk: the grain ends in the last free cell on the line.
    if (!next->Taken()) lastCell = next;
  }
}

void Grain::Disperse() {
  if (_locked) return;
  _updated = true;
  game::Cell* left = _cell->CellLeft();
  game::Cell* right = _cell->CellRight();
  if (CellTaken(left) && CellTaken(right)) return;
  int side = _sandWorld->ThreadedRandom().Next(0, 2) == 1 ? 1 : -1;
  game::Cell* sideCell = side == 1 ? right : left;
  if (sideCell == nullptr || sideCell->Taken()) return;
  game::Cell* diagonal = sideCell->CellDown();
  if (diagonal != nullptr && !diagonal->Taken()) diagonal->Takeover(*_cell);
}

void Grain::SetVelocity(float x, float y) {
  Unlock();
  _velocity = {x, y};
  if (_cell == nullptr) return;
  _cell->WakeZone();
  _cell->WakeNeighbors();
}

void Grain::Lock() {
  _locked = true;
  _velocity = {};
}

void Grain::Unlock() { _locked = false; }

void Grain::SetColor(engine::Color color, bool wake) {
  _color = color;
  if (IsKeyColor(_color)) _color.r -= 0.01F;
  if (wake && _cell != nullptr) _cell->ForceRender();
}

void Grain::StartAnimatingColor(engine::Color start, engine::Color end, float time) {
  SetColor(start, true);
  ColorAnimation animation{start, end, 0.0F, time};
  if (_colorAnimation != 0) {
    _sandWorld->Pool().Animation(_colorAnimation) = animation;
  } else {
    _colorAnimation = _sandWorld->Pool().StartAnimation(animation);
  }
  _updated = true;
}

void Grain::ColorStep() {
  ColorAnimation& animation = _sandWorld->Pool().Animation(_colorAnimation);
  animation.progress += 0.017F;
  bool finished = animation.time <= animation.progress;
  float t = engine::math::Clamp01(animation.progress / animation.time);
  engine::Color color = engine::Color::Lerp(animation.start, animation.end, t);
  if (finished) {
    _sandWorld->Pool().EndAnimation(_colorAnimation);
    _colorAnimation = 0;
  }
  SetColor(color, true);
  _updated = true;
}

bool Grain::CellTaken(const game::Cell* cell) { return cell == nullptr || cell->Taken(); }

bool Grain::InCell() const { return _cell != nullptr && _cell->Taken() && _cell->Grain() == this; }

void Grain::RemoveFromCell() {
  if (InCell()) _cell->RemoveGrain();
}

Grain::FlowCells Grain::GetFlowCells() const {
  game::Cell* left = _cell->CellLeft();
  game::Cell* right = _cell->CellRight();
  game::Cell* lowerLeft = left != nullptr ? left->CellDown() : nullptr;
  game::Cell* lowerRight = right != nullptr ? right->CellDown() : nullptr;
  return {lowerLeft,           lowerRight,      left,           right, CellTaken(lowerLeft), CellTaken(lowerRight),
          CellTaken(left), CellTaken(right)};
}

Grain::FlowMove Grain::Flow(const FlowCells& cells, int& movementDirection) {
  bool lowerLeftBlocked = cells.lowerLeftBlocked;
  bool lowerRightBlocked = cells.lowerRightBlocked;
  auto direction = [&] {
    if (movementDirection == 0) movementDirection = _sandWorld->ThreadedRandom().NextDouble() > 0.5 ? -1 : 1;
    return movementDirection;
  };
  auto moveTo = [&](game::Cell* target) {
    target->Takeover(*_cell);
    _updated = true;
  };
  if (!lowerRightBlocked && lowerLeftBlocked) {
    movementDirection = 1;
    moveTo(cells.lowerRight);
    return FlowMove::Diagonal;
  }
  if (!lowerLeftBlocked && lowerRightBlocked) {
    movementDirection = -1;
    moveTo(cells.lowerLeft);
    return FlowMove::Diagonal;
  }
  if (!lowerLeftBlocked && !lowerRightBlocked) {
    moveTo(direction() == -1 ? cells.lowerLeft : cells.lowerRight);
    return FlowMove::Diagonal;
  }
  bool leftBlocked = cells.leftBlocked;
  bool rightBlocked = cells.rightBlocked;
  if (!rightBlocked && leftBlocked) {
    movementDirection = 1;
    moveTo(cells.right);
    return FlowMove::Sideways;
  }
  if (!leftBlocked && rightBlocked) {
    movementDirection = -1;
    moveTo(cells.left);
    return FlowMove::Sideways;
  }
  if (leftBlocked && rightBlocked) {
    movementDirection = 0;
    _updated = false;
    return FlowMove::None;
  }
  moveTo(direction() == -1 ? cells.left : cells.right);
  return FlowMove::Sideways;
}

}  // namespace game
