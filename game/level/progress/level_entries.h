// The game's levels as progress and experience see them: each entry's world and id, in list order.
// The levels list implements this, so the keepers of progress need nothing else of a level.
#pragma once

#include <cstdint>
#include <optional>

#include "game/level/progress/world_type.h"

namespace game {

struct LevelEntry {
  // Qualified, since the field takes the type's own name.
  game::WorldType WorldType = game::WorldType::World1;
  int32_t LevelId = 0;
};

class LevelEntries {
 public:
  virtual ~LevelEntries() = default;
  // Holes included: the list's length.
  virtual int Count() const = 0;
  // None for a hole in the list (an entry left empty); index is in [0, Count()).
  virtual std::optional<LevelEntry> Entry(int index) const = 0;
};

}  // namespace game
