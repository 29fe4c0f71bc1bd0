// How a level's exit portal moves, as the level builder sets it. The portal itself is a world
// tool, made by name from the templates ("ExitPortal"), so the level needs nothing of it but this.
#pragma once

#include "engine/core/math.h"

namespace game {

class ExitPortalMotion {
 public:
  virtual ~ExitPortalMotion() = default;
  // The far end of its back-and-forth path relative to where it stands, the seconds for one way
  // of that path and for one full turn (0 or less: it stays, or does not turn).
  virtual void SetMotion(engine::Vector2 moveOffset, float moveTime, float rotationTime) = 0;
};

}  // namespace game
