// The worlds levels belong to. Stored-settings keys carry the world's number, never its name.
#pragma once

#include <cstdint>

namespace game {

enum class WorldType : int32_t { World1 = 0 };

}  // namespace game
