/*
 * Stores a layer index in Box2D's filter data and looks it up when two fixtures may collide.
 */
#include "engine/physics/internal/layer_filter.h"

#include "engine/physics/physics_layers.h"

namespace engine::physics {

b2Filter LayerFilter::ForLayer(int layer) {
  b2Filter filter;
  filter.categoryBits = static_cast<uint16>(layer);
  filter.maskBits = 0xFFFF;
  filter.groupIndex = 0;
  return filter;
}

bool LayerFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // A's row is enough, because IgnoreLayerCollision writes both directions.
  return PhysicsLayers::CollisionMask(LayerOf(*fixtureA)).Contains(LayerOf(*fixtureB));
}

}  // namespace engine::physics
