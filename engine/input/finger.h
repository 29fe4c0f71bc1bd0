// One finger on the screen, as the game's code sees it. Positions are screen pixels with the origin
// at the bottom-left corner and y upwards.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Finger {
  // Stable while the finger is down: the lowest index free when it went down, from 0.
  int Index = 0;
  Vector2 ScreenPosition;
  // Where it was at the end of the previous frame; on its first frame, where it went down.
  Vector2 LastScreenPosition;
  Vector2 StartScreenPosition;
  // Real seconds since it went down (time scale does not slow a press): 0 on its first frame.
  float Age = 0.0F;
  // Went down this frame.
  bool Down = false;
  // Went up this frame; the finger is released after this frame.
  bool Up = false;
  // On the screen: true from its down frame until it goes up.
  bool Set = false;
  // This up counts as a tap: short in time and distance.
  bool Tap = false;

  // Movement during this frame.
  Vector2 ScreenDelta() const { return ScreenPosition - LastScreenPosition; }
  // Movement since it went down.
  Vector2 SwipeScreenDelta() const { return ScreenPosition - StartScreenPosition; }
};

}  // namespace engine
