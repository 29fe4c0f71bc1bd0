// Helpers of the shared collection that nothing in the game calls: they wait here, with their
// tests, until a screen needs one, so the game carries no code that only tests run. Whole-number
// rounding here rounds halves to the even neighbour.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

// Experience and similar counters that may outgrow any fixed width.
using BigInteger = boost::multiprecision::cpp_int;

namespace Utilities {

// Every layout group on this object and its active descendants.
void RebuildLayoutInChildren(engine::GameObject& object);
// Shows "start/max" at once, then counts up to end, rewriting the label on every update.
engine::Tween DoExpAnimation(engine::ui::Text& label, float start, float end, float max, float duration);

// The angle in [0, 360).
float Clamp0360(float angle);
// Degrees of the direction from a to b.
float Direction(engine::Vector2 a, engine::Vector2 b);
// The squared distance, for comparisons.
float FastDistance(engine::Vector2 a, engine::Vector2 b);
float InverseLerpUnclamped(float a, float b, float v);
// min + (max - min) × a uniform double in [0, 1) drawn from the source (one draw).
double GetRandomNumberInRange(engine::Random& random, double min, double max);

// The signed and unsigned 8- to 64-bit integers, float and double. Characters and bool are not
// numbers here; nothing stands for a decimal type, which C++ lacks.
template <typename T>
constexpr bool IsNumericType() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) return true;
  if constexpr (std::is_integral_v<U>)
    return sizeof(U) <= 8 && !std::is_same_v<U, bool> && !std::is_same_v<U, char> && !std::is_same_v<U, wchar_t> &&
           !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t>;
  return false;
}

// value × percent / 100, the division truncating towards zero.
BigInteger MultiplyByPercent(const BigInteger& value, const BigInteger& percent);
BigInteger MultiplyByPercent(const BigInteger& value, int percent);
// a + (b − a) × t, with t taken in whole percent. A non-finite t is a programming error.
BigInteger LerpUnclamped(const BigInteger& a, const BigInteger& b, float t);
// The nearest float; beyond the float range, an infinity of the value's sign.
float ToFloat(const BigInteger& value);

}  // namespace Utilities

}  // namespace game
