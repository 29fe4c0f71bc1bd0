// The level as the tools see it: whether one is being played, where a finger may act, and the
// object that placed tools belong to. The levels manager implements it; where nothing is bound
// (tests, tools) Silent() has no level, so nothing is in bounds.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class LevelPlayArea {
 public:
  virtual ~LevelPlayArea() = default;
  static LevelPlayArea& Silent();

  virtual bool LevelLoaded() const = 0;
  // Outside the grid, in a closed area or (for a screen point) on the level's interface: false.
  virtual bool InBoundsWorldPosition(engine::Vector2 worldPosition) const = 0;
  virtual bool InBoundsScreenPosition(engine::Vector2 screenPosition) const = 0;
  // The current level's object, so what a tool places goes with the level; null with no level.
  virtual engine::GameObject* PlacedObjectsParent() const = 0;
};

}  // namespace game
