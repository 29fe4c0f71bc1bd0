// One edge collider that follows the surface of resting sand just under (Bottom) or just over
// (Top) a physics object, rebuilt each frame from a window of cells read without the lock.
#pragma once

#include <optional>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "engine/physics/physics_material2d.h"

namespace engine {
class Collider2D;
class EdgeCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Cell;
class SandCollidersGenerator;
class SandWorldPro;

enum class SandColliderType : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

const char* SandColliderTypeName(SandColliderType type);

class SandCollider : public engine::Component, public engine::Injectable {
 public:
  int Range = 20;
  float MinDistanceToUpdate = 0.05F;

  void Inject(engine::Container& container) override;
  void SetSandWorld(SandWorldPro* world) { _sandWorld = world; }

  void Initialize(SandColliderType type, engine::Collider2D* targetCollider, engine::Rigidbody2D* rigidbody,
                  float offset, const std::optional<engine::PhysicsMaterial2D>& physicsMaterial);
  bool NeedsUpdate();
  void UpdateBottom();
  void UpdateTop();
  static bool CanCollideWithCell(const Cell* cell);
  void SetPositions();

  SandColliderType Type() const { return _sandColliderType; }
  bool SandHit() const { return _sandHit; }
  engine::EdgeCollider2D* Edge() const { return _edgeCollider; }
  // The generator hears when this collider goes first, so it never reaches for a dead object.
  void SetOwner(SandCollidersGenerator* owner) { _owner = owner; }
  // For a bottom collider: the top collider of the same body. Where it finds sand lying on the
  // body, the body is buried there and the floor stops at the body's bottom instead of lifting it.
  void SetCover(SandCollider* top) { _cover = engine::WeakRef<SandCollider>(top); }
  // Runs this frame's scan once, whichever asks first (the bottom collider needs its cover's).
  void Refresh();
  // Per window column: the last scan found sand.
  const std::vector<uint8_t>& ColumnHits() const { return _columnHits; }

  // The no-hit points: far away, touching nothing.
  static const std::vector<engine::Vector2>& NoHitEdgeColliderPoints();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Edges never reach into a buried body: see SetCover.
  void KeepOutOfBuriedBody();
  Cell* WindowCell(int column, int row) const { return _cellsToRead[static_cast<size_t>(row * _width + column)]; }

  float _offset = 0.25F;
  SandCollidersGenerator* _owner = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  SandColliderType _sandColliderType = SandColliderType::Bottom;
  engine::EdgeCollider2D* _edgeCollider = nullptr;
  engine::Collider2D* _targetCollider = nullptr;
  engine::Rigidbody2D* _targetRigidbody = nullptr;
  int _edgeColliderSize = 0;
  std::vector<Cell*> _cellsToRead;  // [row * _width + column]
  std::vector<engine::Vector2> _edgeColliderPoints;
  bool _initialized = false;
  bool _sandHit = false;
  float _unitsPerCell = 0.05F;
  int _width = 0;
  int _height = 0;
  engine::Vector2 _targetCorner;
  engine::Vector2 _colliderPosition;
  std::vector<engine::Vector2> _colliderPoints;
  std::vector<uint8_t> _columnHits;
  // Per column, the world height an edge is held at while sand covers the body there.
  static constexpr float NotHeld = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> _heldY;
  engine::WeakRef<SandCollider> _cover;
  long long _refreshedFrame = -1;
};

}  // namespace game
