// A level object that world tools can destroy and undo can bring back. Destroying only
// deactivates it, so the undo has something to restore.
#pragma once

#include "engine/core/component.h"

namespace game {

class DestructibleWorldObject : public engine::Component {
 public:
  virtual void Destroy();
  virtual void Restore();
};

}  // namespace game
