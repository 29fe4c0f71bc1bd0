// A particle of the sand world and the base of every kind of grain: its colour, velocity and
// flags, and the rule ordinary sand follows each tick (fall, move along its velocity, slide off
// piles, lock when at rest). Grains live in the world's pool; a cell holds at most one.
//
// A grain is split in two: the hot part, this object, holds what the tick reads (velocity, tick,
// flags, kind state) and fits in 48 bytes; the colours, which the tick rarely touches, are its
// cold part (GrainColdPart), kept by the pool at the end of the grain's chunk (ColdPartAt).
//
// The virtual operations are the kinds' interface. Inside a tick the scan calls Update on the
// grain's class (Cell::Update) and the rule's steps are bound to that class at compile time
// (grain_rule.h, where the rule reads from the top), so the tick makes no virtual calls per grain.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/platform/image.h"
#include "game/sand/grain_type.h"

namespace game {

class Cell;
class SandNeighbourhood;
class SandWorldPro;

// A grain's colours: its own, and for water the one it was made with.
struct GrainColdPart {
  engine::Color color;
  engine::Color originalColor;
};

// The pool's chunks are GrainChunkBytes long and aligned to their length; a chunk of slots of
// SlotSize bytes keeps its grains' cold parts, in slot order, after its last slot.
inline constexpr size_t GrainChunkBytes = size_t{64} << 10;
template <size_t SlotSize>
GrainColdPart& ColdPartAt(const void* grain) {
  constexpr size_t Slots = GrainChunkBytes / (SlotSize + sizeof(GrainColdPart));
  auto* hot = static_cast<std::byte*>(const_cast<void*>(grain));
  size_t offset = reinterpret_cast<uintptr_t>(hot) & (GrainChunkBytes - 1);
  std::byte* chunk = hot - offset;
  return *reinterpret_cast<GrainColdPart*>(chunk + Slots * SlotSize + offset / SlotSize * sizeof(GrainColdPart));
}
// Every kind but lava, which carries its burn list, has the ordinary grain's slot size (grain.cpp
// checks both).
inline constexpr size_t GrainSlotSize = 48;
inline constexpr size_t LavaSlotSize = 80;

class Grain {
 public:
  static constexpr GrainType Kind = GrainType::Normal;

  Grain(SandWorldPro& sandWorld, const engine::Color& color, bool erasable) : Grain(sandWorld, color, erasable, Kind) {}
  virtual ~Grain() = default;
  Grain(const Grain&) = delete;
  Grain& operator=(const Grain&) = delete;

  // One tick; true when something changed (keeps the zone awake and the cell redrawn).
  virtual bool Update();
  virtual void ApplyVelocity(bool disperse);
  // Sliding diagonally off a pile (Slide); water and lava flow sideways instead.
  virtual void Disperse();
  // A push from outside (explosions, the attractor, the flood fall, burning lava).
  virtual void SetVelocity(float x, float y);
  void SetVelocity(engine::Vector2 velocity) { SetVelocity(velocity.x, velocity.y); }
  virtual void Lock() {
    _locked = true;
    _velocity = {};
  }
  virtual void Unlock() { _locked = false; }

  // A colour equal to the key colour is nudged off it, so a grain never shows as empty.
  void SetColor(const engine::Color& color, bool wake);
  void StartAnimatingColor(engine::Color start, engine::Color end, float time);
  void SetCell(game::Cell* cell) { _cell = cell; }
  // True for a missing or taken cell: the test for a blocked cell.
  static bool CellTaken(const game::Cell* cell);

  game::Cell* Cell() const { return _cell; }
  engine::Color Color() const { return Cold().color; }
  // The colour as the sand texture stores it (the held cell keeps it; this works it out again).
  engine::Color32 Pixel() const { return std::bit_cast<engine::Color32>(PixelBits()); }
  uint32_t PixelBits() const;
  engine::Vector2 Velocity() const { return _velocity; }
  bool Locked() const { return _locked; }
  // The world's tick in which the grain last ran its update.
  uint32_t LastUpdateTick() const { return _lastUpdateTick; }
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
  Grain(SandWorldPro& sandWorld, const engine::Color& color, bool erasable, GrainType kind);

  // The base rule with the steps of class Self: Self is the grain's class, or a base of it whose
  // ApplyVelocity and Disperse the class does not override. Defined in grain_rule.h.
  template <class Self>
  bool UpdateAs();
  template <class Self>
  void ApplyVelocityAs(bool disperse);

  // The side-flow rule of water and lava; the blocked states are taken before the grain acts, and
  // Flow moves the grain from the cell they were taken around. The sides are kept for lava's burns.
  struct FlowCells {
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

  // The slide of ordinary grains, the base Disperse.
  void Slide();
  void ColorStep();
  GrainColdPart& Cold() const;
  // True while the grain's cell still holds it (it has not been removed during this update).
  bool InCell() const;
  void RemoveFromCell();
  SandWorldPro& World() const { return *_sandWorld; }
  // The world as the rule sees it (sand_neighbourhood.h, defined in grain_rule.h).
  inline SandNeighbourhood Around() const;

  // Only what the tick reads: the kinds' own state follows in the tail of these 48 bytes.
  SandWorldPro* _sandWorld;
  game::Cell* _cell = nullptr;
  engine::Vector2 _velocity;
  // The world's tick in which the grain last moved; it stops a grain that moved into a cell
  // processed later in the same tick from moving twice.
  uint32_t _lastUpdateTick = 0;
  uint32_t _colorAnimation = 0;  // slot in the pool's fades, 0 when not fading
  GrainType _kind;
  uint8_t _poolRegion = 0;  // where the pool stores the grain
  bool _locked : 1 = false;
  bool _updated : 1 = false;
  bool _collideWithSandColliders : 1 = true;
  bool _erasable : 1;
  bool _pinned : 1 = false;
  bool _flammable : 1 = false;
  bool _destructible : 1 = true;

 private:
  // The straight-line move; velocity is the grain's own, passed in registers.
  void MoveAlongVelocity(engine::Vector2 velocity);
  // The last free cell on the float walk of steps along movement; the grain's own when none.
  game::Cell* WalkAlong(engine::Vector2 movement, int steps);
  friend class GrainPool;
};

static_assert(sizeof(Grain) == 48, "the hot part of an ordinary grain: keep it to 48 bytes");

inline GrainColdPart& Grain::Cold() const {
  if (_kind == GrainType::Lava) return ColdPartAt<LavaSlotSize>(this);
  return ColdPartAt<GrainSlotSize>(this);
}

}  // namespace game
