// What the player may do with a level. Stored progress keeps only Completed; the rest is derived.
#pragma once

#include <cstdint>

namespace game {

enum class LevelProgress : int32_t { Locked = 0, Unlocked = 1, Completed = 2 };

}  // namespace game
