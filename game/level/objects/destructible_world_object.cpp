/*
 * By default each call only switches the owning object's active state, so either reverses the
 * other.
 */
#include "game/level/objects/destructible_world_object.h"

#include "engine/core/game_object.h"

namespace game {

void DestructibleWorldObject::Destroy() { gameObject().SetActive(false); }

void DestructibleWorldObject::Restore() { gameObject().SetActive(true); }

}  // namespace game
