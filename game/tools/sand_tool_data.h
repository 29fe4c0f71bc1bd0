// A catalogue entry of a pouring tool: which grains it pours, their colours and how fast.
#pragma once

#include <cstdint>

#include "game/sand/grain_type.h"
#include "game/tools/gradient.h"
#include "game/tools/tool_data.h"

namespace game {

struct SandToolData : ToolData {
  game::GrainType GrainType = game::GrainType::Normal;
  game::Gradient Gradient;
  // Grains per frame when a stroke begins, and the count it grows to.
  int32_t DropCountMin = 25;
  int32_t DropCountMax = 25;
  // World units; the sand world takes it as the pouring disc's diameter.
  float DropRadius = 1.0F;
  // Fill every free cell of the disc at once.
  bool FillRadius = false;
  // Authored but read by nothing.
  bool FillLine = false;
};

}  // namespace game
