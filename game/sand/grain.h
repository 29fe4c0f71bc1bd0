// A particle of the sand world and the base of every kind of grain: its colour, velocity and
// flags, and the rule ordinary sand follows each tick (fall, move along its velocity, slide off
// piles, lock when at rest). Grains live in the world's pool; a cell holds at most one.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "game/sand/grain_type.h"

namespace game {

class Cell;
class SandWorldPro;

class Grain {
 public:
  static constexpr GrainType Kind = GrainType::Normal;

  Grain(SandWorldPro& sandWorld, engine::Color color, bool erasable) : Grain(sandWorld, color, erasable, Kind) {}
  virtual ~Grain() = default;
  Grain(const Grain&) = delete;
  Grain& operator=(const Grain&) = delete;

  // One tick; true when something changed (keeps the zone awake and the cell redrawn).
  virtual bool Update();
  virtual void ApplyVelocity(bool disperse);
  // Sliding diagonally off a pile.
  virtual void Disperse();
  // A push from outside (explosions, the attractor, the flood fall, burning lava).
  virtual void SetVelocity(float x, float y);
  void SetVelocity(engine::Vector2 velocity) { SetVelocity(velocity.x, velocity.y); }
  virtual void Lock();
  virtual void Unlock();

  // A colour equal to the key colour is nudged off it, so a grain never shows as empty.
  void SetColor(engine::Color color, bool wake);
  void StartAnimatingColor(engine::Color start, engine::Color end, float time);
  void SetCell(game::Cell* cell) { _cell = cell; }
  // True for a missing or taken cell: the test for a blocked cell.
  static bool CellTaken(const game::Cell* cell);

  game::Cell* Cell() const { return _cell; }
  engine::Color Color() const { return _color; }
  engine::Vector2 Velocity() const { return _velocity; }
  bool Locked() const { return _locked; }
  bool AnimatingColor() const { return _colorAnimation != 0; }
  bool Erasable() const { return _erasable; }
  bool CollideWithSandColliders() const { return _collideWithSandColliders; }
  bool IsPinned() const { return _pinned; }
  void SetPinned(bool pinned) { _pinned = pinned; }
  bool Flammable() const { return _flammable; }
  void SetFlammable(bool flammable) { _flammable = flammable; }
  bool Destructible() const { return _destructible; }
  void SetDestructible(bool destructible) { _destructible = destructible; }

  // The grain's class; a Static grain also counts as pinned terrain.
  GrainType Type() const { return _kind; }
  bool IsWater() const { return _kind == GrainType::Water; }
  bool IsLava() const { return _kind == GrainType::Lava; }
  bool IsAcid() const { return _kind == GrainType::Acid; }
  bool IsStatic() const { return _kind == GrainType::Static; }
  bool IsPinnedKind() const { return _kind == GrainType::Pinned || _kind == GrainType::Static; }

 protected:
  Grain(SandWorldPro& sandWorld, engine::Color color, bool erasable, GrainType kind);

  // The side-flow rule of water and lava; the blocked states are taken before the grain acts.
  struct FlowCells {
    game::Cell* lowerLeft;
    game::Cell* lowerRight;
    game::Cell* left;
    game::Cell* right;
    bool lowerLeftBlocked;
    bool lowerRightBlocked;
    bool leftBlocked;
    bool rightBlocked;
  };
  enum class FlowMove { None, Diagonal, Sideways };
  FlowCells GetFlowCells() const;
  FlowMove Flow(const FlowCells& cells, int& movementDirection);

  void ColorStep();
  // True while the grain's cell still holds it (it has not been removed during this update).
  bool InCell() const;
  void RemoveFromCell();
  SandWorldPro& World() const { return *_sandWorld; }

  SandWorldPro* _sandWorld;
  game::Cell* _cell = nullptr;
  engine::Color _color;
  engine::Vector2 _velocity;
  // The world's tick in which the grain last moved; it stops a grain that moved into a cell
  // processed later in the same tick from moving twice.
  uint32_t _lastUpdateTick = 0;
  uint32_t _colorAnimation = 0;  // slot in the pool's fades, 0 when not fading
  GrainType _kind;
  bool _locked = false;
  bool _updated = false;
  bool _collideWithSandColliders = true;
  bool _erasable;
  bool _pinned = false;
  bool _flammable = false;
  bool _destructible = true;

 private:
  void MoveAlongVelocity();
  void WalkAlong(engine::Vector2 movement, int steps, game::Cell*& lastCell);
  friend class GrainPool;
};

}  // namespace game
