/*
 * Finds the incoming object through its collider, which must be set.
 */
#include "engine/physics/collision2d.h"

#include "engine/physics/collider2d.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

}  // namespace engine
