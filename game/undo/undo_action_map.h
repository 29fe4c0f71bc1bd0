// Undoing to a map snapshot: every cell's grain and the placement of every placed tool object
// that was active when the snapshot was taken.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "game/undo/map_snapshot_object.h"
#include "game/undo/undo_action.h"
#include "game/undo/undo_map_data.h"

namespace game {

class SandWorldPro;

class UndoActionMap : public UndoAction {
 public:
  // A placed object's placement; rotation is the world z rotation in degrees.
  class WorldObjectData {
   public:
    explicit WorldObjectData(MapSnapshotObject& worldObject);
    // If the object still exists: a body is stopped and put back, then the object is restored.
    void Restore() const;

   private:
    MapSnapshotObject* _worldObject;
    engine::WeakRef<engine::Component> _component;
    engine::Vector2 _position;
    float _rotation;
  };

  // Snapshots the map, then the active placed objects of the world's scene (none without a scene).
  explicit UndoActionMap(SandWorldPro& sandWorldPro);

  // Restores the map, then the objects, all under syncLock.
  void Undo() override;
  // Drops the snapshot.
  void Dispose() override;

  // Null once disposed.
  const UndoMapData* MapData() const { return _mapData.get(); }
  size_t WorldObjectsCount() const { return _worldObjectDataList.size(); }

 private:
  SandWorldPro& _sandWorld;
  std::vector<WorldObjectData> _worldObjectDataList;
  std::unique_ptr<UndoMapData> _mapData;
};

}  // namespace game
