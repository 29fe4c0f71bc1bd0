// Marks a level sprite (an image or a terrain shape) with the kind of grains it becomes.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

enum class SandSpriteFlags : int32_t {
  None = 0,
  Pinned = 1,
  Static = 2,
  Flammable = 4,
  Water = 8,
  Lava = 16,
  Destructible = 32,
};

constexpr SandSpriteFlags operator|(SandSpriteFlags a, SandSpriteFlags b) {
  return static_cast<SandSpriteFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class SandSprite : public engine::Component {
 public:
  SandSprite() = default;
  explicit SandSprite(SandSpriteFlags flags, bool applyTheme = false) : _flags(flags), _applyTheme(applyTheme) {}

  SandSpriteFlags Flags() const { return _flags; }
  bool ApplyTheme() const { return _applyTheme; }

 private:
  SandSpriteFlags _flags = SandSpriteFlags::Pinned;
  bool _applyTheme = false;
};

}  // namespace game
