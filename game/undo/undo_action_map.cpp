#include "game/undo/undo_action_map.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/sand/sand_world_pro.h"
#include "game/tools/tool_world_object.h"

namespace game {

UndoActionMap::WorldObjectData::WorldObjectData(ToolWorldObject& worldObject)
    : _worldObject(&worldObject),
      _position(worldObject.transform().Position()),
      _rotation(worldObject.transform().Rotation()) {}

void UndoActionMap::WorldObjectData::Restore() const {
  ToolWorldObject* object = _worldObject.Get();
  if (object == nullptr) return;
  // Only bodies move by themselves; the others are where the snapshot saw them.
  if (auto* rb = object->gameObject().GetComponent<engine::Rigidbody2D>()) {
    rb->SetSimulated(false);
    object->transform().SetPosition(_position);
    object->transform().SetRotation(_rotation);
  }
  object->Restore();
}

UndoActionMap::UndoActionMap(SandWorldPro& sandWorldPro) : _sandWorld(sandWorldPro) {
  {
    std::scoped_lock lock(SandWorldPro::syncLock);
    _mapData = std::make_unique<UndoMapData>(_sandWorld);
  }
  if (!_sandWorld.HasScene()) return;
  for (ToolWorldObject* object : FindActiveToolWorldObjects(_sandWorld.scene()))
    _worldObjectDataList.emplace_back(*object);
}

void UndoActionMap::Undo() {
  std::scoped_lock lock(SandWorldPro::syncLock);
  if (_mapData) _mapData->Load();
  for (const WorldObjectData& data : _worldObjectDataList) data.Restore();
}

void UndoActionMap::Dispose() {
  if (_mapData) _mapData->Dispose();
  _mapData.reset();
}

}  // namespace game
