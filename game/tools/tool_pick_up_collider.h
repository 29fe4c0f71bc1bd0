// Marks the collider, on the "PickUpCollider" physics layer, by which a placed tool object is
// picked up again.
#pragma once

#include "engine/core/component.h"

namespace game {

class ToolPickUpCollider : public engine::Component {};

}  // namespace game
