/*
 * Keeps a pinned grain still, advancing only its colour fade; setting a velocity unpins it into
 * the sand rule.
 */
#include "game/sand/pinned.h"

#include "game/sand/grain_rule.h"

namespace game {

bool Pinned::Update() {
  if (!_pinned) return UpdateAs<Grain>();
  if (_colorAnimation != 0) {
    ColorStep();
    return true;
  }
  _updated = false;
  return false;
}

void Pinned::SetVelocity(float x, float y) {
  _pinned = false;
  Grain::SetVelocity(x, y);
}

}  // namespace game
