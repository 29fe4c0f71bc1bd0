// Raw input as the platform reports it, before fingers and keys are worked out.
// Screen positions are in pixels with the origin at the bottom-left corner and y upwards,
// the same orientation as the world.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

enum class Key : uint16_t {
  Unknown = 0,
  Escape,  // also Android's back key
  Space,
  Enter,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

struct PointerEvent {
  enum class Type : uint8_t { Down, Move, Up };
  Type type = Type::Down;
  // Stable for one press: the mouse is one pointer, each touch another.
  int64_t pointerId = 0;
  Vector2 screenPosition;
};

struct KeyEvent {
  Key key = Key::Unknown;
  bool down = true;
};

}  // namespace engine
