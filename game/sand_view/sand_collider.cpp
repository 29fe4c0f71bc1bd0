#include "game/sand_view/sand_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_colliders_generator.h"

namespace game {

const char* SandColliderTypeName(SandColliderType type) {
  switch (type) {
    case SandColliderType::Left: return "Left";
    case SandColliderType::Right: return "Right";
    case SandColliderType::Top: return "Top";
    case SandColliderType::Bottom: return "Bottom";
  }
  return "Unknown";
}

const std::vector<engine::Vector2>& SandCollider::NoHitEdgeColliderPoints() {
  static const std::vector<engine::Vector2> points{{999.0F, 999.0F}, {1000.0F, 1000.0F}};
  return points;
}

void SandCollider::Inject(engine::Container& container) { _sandWorld = &container.Resolve<SandWorldPro>(); }

void SandCollider::Initialize(SandColliderType type, engine::Collider2D* targetCollider,
                              engine::Rigidbody2D* rigidbody, float offset,
                              const std::optional<engine::PhysicsMaterial2D>& physicsMaterial) {
  _sandColliderType = type;
  _targetCollider = targetCollider;
  _targetRigidbody = rigidbody;
  _offset = offset;
  _edgeCollider = &gameObject().AddComponent<engine::EdgeCollider2D>();
  if (physicsMaterial) _edgeCollider->SetSharedMaterial(*physicsMaterial);
  engine::Rect bounds = _targetCollider->Bounds();
  if (type == SandColliderType::Top || type == SandColliderType::Bottom) {
    _edgeColliderSize = _width = _sandWorld->WorldToSandUnitsRounded(bounds.width);
    _height = Range;
  } else {
    _width = Range;
    _height = _edgeColliderSize = _sandWorld->WorldToSandUnitsRounded(bounds.height);
  }
  _cellsToRead.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), nullptr);
  _edgeColliderPoints.assign(static_cast<size_t>(_edgeColliderSize), engine::Vector2{});
  _columnHits.assign(static_cast<size_t>(_width), 0);
  _unitsPerCell = _sandWorld->UnitsPerCell();
  _initialized = true;
}

void SandCollider::Update() { Refresh(); }

void SandCollider::Refresh() {
  if (!_initialized) return;
  long long frame = scene().time().frameCount;
  if (frame == _refreshedFrame) return;
  _refreshedFrame = frame;
  if (SandCollider* cover = _cover.Get()) cover->Refresh();
  if (_sandColliderType != SandColliderType::Top && _sandColliderType != SandColliderType::Bottom) return;
  SetPositions();
  engine::Vector2Int s = _sandWorld->WorldToSandPosition(_targetCorner);
  _sandWorld->GetCells(_cellsToRead, s.x, s.y, _width, _height);
  _colliderPosition = _sandWorld->SandToWorldPosition(_sandWorld->WorldToSandPosition(_colliderPosition));
  transform().SetPosition(_colliderPosition);
  _sandHit = false;
  if (_sandColliderType == SandColliderType::Top)
    UpdateTop();
  else
    UpdateBottom();
  KeepOutOfBuriedBody();
  if (NeedsUpdate()) _edgeCollider->SetPoints(_sandHit ? _edgeColliderPoints : NoHitEdgeColliderPoints());
}

void SandCollider::SetPositions() {
  engine::Rect b = _targetCollider->Bounds();
  // On a body thinner than twice the offset the two windows would overlap, and the ground it
  // stands on would read as sand lying on it: the top edge would then span the air over it.
  float offset = std::min(_offset, b.height * 0.5F);
  if (_sandColliderType == SandColliderType::Top) {
    _targetCorner = {b.x, b.y + b.height - offset};
  } else if (_sandColliderType == SandColliderType::Bottom) {
    _targetCorner = {b.x, b.y + offset - _unitsPerCell * static_cast<float>(Range)};
  } else {
    return;
  }
  _colliderPosition = _targetCorner;
}

void SandCollider::OnDestroy() {
  if (_owner != nullptr) _owner->Forget(this);
}

bool SandCollider::CanCollideWithCell(const Cell* cell) {
  // Unlocked reads: each flag is read once, and a grain that vanished meanwhile reads as empty.
  return cell != nullptr && cell->Taken() && !cell->Updated() && cell->CollidesWithSandColliders();
}

void SandCollider::UpdateBottom() {
  for (int c = 0; c < _width; ++c) {
    int r = _height - 1;
    bool hit = false;
    while (r > 0) {
      Cell* cell = WindowCell(c, r);
      if (cell == nullptr) break;
      if (CanCollideWithCell(cell)) {
        hit = true;
        break;
      }
      --r;
    }
    _edgeColliderPoints[static_cast<size_t>(c)] = {_unitsPerCell * static_cast<float>(c), _unitsPerCell * static_cast<float>(r)};
    _columnHits[static_cast<size_t>(c)] = hit ? 1 : 0;
    if (hit) _sandHit = true;
  }
}

void SandCollider::UpdateTop() {
  for (int c = 0; c < _width; ++c) {
    int r = 0;
    bool hit = false;
    while (r < _height - 1) {
      Cell* cell = WindowCell(c, r);
      if (cell == nullptr) break;
      if (CanCollideWithCell(cell)) {
        hit = true;
        break;
      }
      ++r;
    }
    _edgeColliderPoints[static_cast<size_t>(c)] = {_unitsPerCell * static_cast<float>(c), _unitsPerCell * static_cast<float>(r)};
    _columnHits[static_cast<size_t>(c)] = hit ? 1 : 0;
    if (hit) _sandHit = true;
  }
}

// Sand passes through bodies, so a body the player buried has resting sand inside it. Pressing
// into it from above and below at once squeezes it, and the physics engine flings a squeezed
// body out. So where sand lies on the body, the ceiling stops a cell above the body's top and the
// floor under that column stops at the body's bottom; both stay put in the world while the
// column stays covered, since an edge placed afresh against the body each frame would walk it
// up or down by the contact's skin every frame. The body is held where it was buried.
void SandCollider::KeepOutOfBuriedBody() {
  engine::Rect b = _targetCollider->Bounds();
  const std::vector<uint8_t>* covered = &_columnHits;
  if (_sandColliderType == SandColliderType::Bottom) {
    const SandCollider* cover = _cover.Get();
    covered = cover != nullptr ? &cover->ColumnHits() : nullptr;
  }
  _heldY.resize(_edgeColliderPoints.size(), NotHeld);
  float lid = b.y + b.height + _unitsPerCell;
  for (size_t c = 0; c < _edgeColliderPoints.size(); ++c) {
    if (covered == nullptr || c >= covered->size() || (*covered)[c] == 0) {
      _heldY[c] = NotHeld;
      // Where nothing lies on the body the lid rests on it: left at the end of the scan it would
      // be a shelf in the air that other bodies (the cat over a mine) stand on.
      if (_sandColliderType == SandColliderType::Top) _edgeColliderPoints[c].y = lid - _colliderPosition.y;
      continue;
    }
    float found = _colliderPosition.y + _edgeColliderPoints[c].y;
    float y = 0.0F;
    if (_sandColliderType == SandColliderType::Top) {
      if (std::isnan(_heldY[c])) _heldY[c] = lid;
      y = std::max(found, _heldY[c]);
    } else {
      if (std::isnan(_heldY[c])) _heldY[c] = b.y;
      y = std::min(found, _heldY[c]);
    }
    _edgeColliderPoints[c].y = y - _colliderPosition.y;
  }
}

bool SandCollider::NeedsUpdate() {
  if (_edgeCollider->PointCount() != _edgeColliderPoints.size()) return true;
  _colliderPoints = _edgeCollider->Points();
  float sum = 0.0F;
  for (size_t i = 0; i < _colliderPoints.size(); ++i) {
    sum += engine::Vector2::Distance(_colliderPoints[i], _edgeColliderPoints[i]);
    if (sum > MinDistanceToUpdate) return true;
  }
  return false;
}

}  // namespace game
