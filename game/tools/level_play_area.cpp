/*
 * Provides one shared level that answers every query with "none", so tools can call their play
 * area without a null check.
 */
#include "game/tools/level_play_area.h"

namespace game {
namespace {

class NoLevel final : public LevelPlayArea {
 public:
  bool LevelLoaded() const override { return false; }
  bool InBoundsWorldPosition(engine::Vector2) const override { return false; }
  bool InBoundsScreenPosition(engine::Vector2) const override { return false; }
  engine::GameObject* PlacedObjectsParent() const override { return nullptr; }
};

}  // namespace

LevelPlayArea& LevelPlayArea::Silent() {
  // Created on the first call and kept until the program exits.
  static NoLevel silent;
  return silent;
}

}  // namespace game
