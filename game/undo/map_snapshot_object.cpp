/*
 * Collects a scene's snapshot objects by searching the tree under each root in turn and appending
 * the finds; a scene without roots gives an empty list.
 */
#include "game/undo/map_snapshot_object.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

std::vector<MapSnapshotObject*> FindActiveMapSnapshotObjects(const engine::Scene& scene) {
  std::vector<MapSnapshotObject*> found;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    std::vector<MapSnapshotObject*> inRoot = scene.Root(i).GetComponentsInChildren<MapSnapshotObject>();
    found.insert(found.end(), inRoot.begin(), inRoot.end());
  }
  return found;
}

}  // namespace game
