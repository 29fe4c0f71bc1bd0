// Where the sand world sends what it draws: the display rectangle that fixes every conversion
// between world and cell positions, and the queue of changed cells' quads. The sand renderer
// implements it; the world knows nothing else of how the sand is shown.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/sand/quad_data.h"

namespace game {

class SandWorldPro;

class SandRenderTarget {
 public:
  virtual ~SandRenderTarget() = default;
  // Called once by SandWorldPro::CreateWorld, when the grid's size is known.
  virtual void Initialize(SandWorldPro& sandWorld) = 0;
  // Bottom-left, top-left, top-right, bottom-right.
  virtual const std::array<engine::Vector2, 4>& OutputWorldCorners() const = 0;
  // The queue the zones' render pass appends to, under syncLock.
  virtual QuadQueue& Queue() = 0;
};

}  // namespace game
