// An object placed in the level that a map snapshot takes along: the snapshot records where it
// stands and, on undo, stops its body, puts it back and lets it restore itself. Placed tool
// objects are such objects; the undo stack needs nothing else of them.
#pragma once

#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class MapSnapshotObject {
 public:
  virtual ~MapSnapshotObject() = default;
  // Comes back as it was when the snapshot was taken (active, charged...).
  virtual void Restore() = 0;
};

// The active ones among the components of the scene, root by root, each tree parents first.
std::vector<MapSnapshotObject*> FindActiveMapSnapshotObjects(const engine::Scene& scene);

}  // namespace game
