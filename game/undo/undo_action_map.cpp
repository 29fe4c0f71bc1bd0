/*
 * Captures the grain map and the placement of the scene's snapshot objects on construction, and
 * puts them back on Undo, map first. Dispose frees the map data alone: the object records stay, so
 * a later Undo would still restore the objects.
 */
#include "game/undo/undo_action_map.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/sand/sand_world_pro.h"

namespace game {
namespace {

// Snapshot objects are found among the scene's components, so each is one.
engine::Component& SnapshotComponent(MapSnapshotObject& object) { return dynamic_cast<engine::Component&>(object); }

}  // namespace

UndoActionMap::WorldObjectData::WorldObjectData(MapSnapshotObject& worldObject)
    : _worldObject(&worldObject), _component(&SnapshotComponent(worldObject)) {
  _position = _component->transform().Position();
  _rotation = _component->transform().Rotation();
}

void UndoActionMap::WorldObjectData::Restore() const {
  // The weak reference is asked first because _worldObject is a bare pointer to the same object
  // and may be followed only while that object exists.
  engine::Component* object = _component.Get();
  if (object == nullptr) return;
  // Only bodies move by themselves; the others are where the snapshot saw them.
  if (auto* rb = object->gameObject().GetComponent<engine::Rigidbody2D>()) {
    rb->SetSimulated(false);
    object->transform().SetPosition(_position);
    object->transform().SetRotation(_rotation);
  }
  _worldObject->Restore();
}

UndoActionMap::UndoActionMap(SandWorldPro& sandWorldPro) : _sandWorld(sandWorldPro) {
  {
    std::scoped_lock lock(SandWorldPro::syncLock);
    _mapData = std::make_unique<UndoMapData>(_sandWorld);
  }
  if (!_sandWorld.HasScene()) return;
  for (MapSnapshotObject* object : FindActiveMapSnapshotObjects(_sandWorld.scene()))
    _worldObjectDataList.emplace_back(*object);
}

void UndoActionMap::Undo() {
  // Held across both halves, so no other holder of the lock gets in between the restored map and
  // the restored objects. Load takes the same lock again, which works because it is re-entrant.
  std::scoped_lock lock(SandWorldPro::syncLock);
  if (_mapData) _mapData->Load();
  for (const WorldObjectData& data : _worldObjectDataList) data.Restore();
}

void UndoActionMap::Dispose() {
  if (_mapData) _mapData->Dispose();
  _mapData.reset();
}

}  // namespace game
