/*
 * Counts frame time while attracting and, once the interval is reached, sets grain velocities
 * under the sand world's lock.
 */
#include "game/tools/world/attractor.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"

namespace game {

void Attractor::OnToolUseSuccess() {
  _attractTimer = _attractInterval;
  _attracting = true;
  transform().SetLocalScale({_radius, _radius});
}

void Attractor::Update() {
  ToolWorldObject::Update();
  if (!_attracting) return;
  // With an interval of 0.1 and frames of 0.04 s, the timer reaches 0.12 on the third frame and
  // the pull comes on the fourth.
  if (_attractTimer < _attractInterval) {
    _attractTimer += scene().time().deltaTime;
    return;
  }
  Pull();
  _attractTimer = 0.0F;
}

void Attractor::Pull() {
  std::scoped_lock lock(SandWorldPro::syncLock);
  engine::Vector2Int centre = _sandWorld->WorldToSandPosition(transform().Position());
  for (Cell* cell : _sandWorld->GetCellsInRange(centre.x, centre.y, _radius)) {
    if (!cell->Taken()) continue;
    // A cell whose x is 4 less than the centre's gets an x velocity of 4 * 0.5 = 2.
    cell->Grain()->SetVelocity(static_cast<float>(centre.x - cell->X()) * PullStrength,
                               static_cast<float>(centre.y - cell->Y()) * PullStrength);
  }
}

}  // namespace game
