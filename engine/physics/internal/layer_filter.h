// Decides which fixtures collide from the physics layer matrix. Box2D's own filter has only 16
// category bits and we have 32 layers, so each fixture carries its layer's index in its filter
// data instead and this filter replaces Box2D's default. Internal to engine/physics.
#pragma once

#include <box2d/box2d.h>

namespace engine::physics {

class LayerFilter final : public b2ContactFilter {
 public:
  static b2Filter ForLayer(int layer);
  static int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().categoryBits; }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

}  // namespace engine::physics
