#include "game/tools/tool.h"

#include <algorithm>
#include <limits>

namespace game {

void Tool::AddUses(int32_t toolUses) {
  // Summed wide, so a huge allowance saturates instead of wrapping to a negative count.
  int64_t sum = static_cast<int64_t>(_uses) + toolUses;
  _uses = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace game
