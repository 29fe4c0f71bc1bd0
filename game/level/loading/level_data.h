// One level as the level list describes it: where its template lies and what its missions ask.
#pragma once

#include <cstdint>
#include <string>

#include "game/level/progress/level_missions.h"
#include "game/level/progress/world_type.h"

namespace game {

struct LevelData {
  // The template file, relative to the list's folder.
  std::string LevelReference;
  LevelMissions Missions;
  // Assigned by the list from the entry's position, never authored.
  int32_t LevelId = 0;
  // Qualified, since the field takes the type's own name.
  game::WorldType WorldType = game::WorldType::World1;
};

}  // namespace game
