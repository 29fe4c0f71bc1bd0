// Small helpers shared by the screens: mission and tool texts, layout rebuilds, a few tweens and
// the arithmetic the cat, the missions and the experience bar need. Whole-number rounding here
// rounds halves to the even neighbour.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/level/level_missions.h"
#include "game/tools/tool_type.h"

namespace engine {
class GameObject;
class Random;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace engine::ui {
class LayoutGroup;
class Text;
}  // namespace engine::ui

namespace game {

// Experience and similar counters that may outgrow any fixed width.
using BigInteger = boost::multiprecision::cpp_int;

class Utilities {
 public:
  Utilities() = delete;

  // The description template of one mission row. itemType is the row's kind as the mission items
  // number it: 0 level completed, 1 time, anything else the challenge. The time limit shows as
  // "hh:mm:ss" of whole seconds; hours go past 24 rather than wrap, and a negative or non-finite
  // limit reads as zero.
  static std::string GetMissionDescriptionText(const LevelMissions& missions, int32_t itemType);
  // The localisation key of a tool's name as texts use it: BOMBS, MINES, PORTALS, ATTRACTOR, SAND...
  static std::string GetToolNameInDescription(ToolType toolType);

  // Destroys (deferred, as every destroy) the object of every child.
  static void RemoveAllChildren(engine::Transform& transform);
  static void RebuildLayout(engine::ui::LayoutGroup& layoutGroup);
  // Every layout group on the active objects from this one up to the root, nearest first.
  static void RebuildLayoutInParent(engine::GameObject& object);
  // Every layout group on this object and its active descendants.
  static void RebuildLayoutInChildren(engine::GameObject& object);

  // Tweens the body's gravity scale from its current value; the body is the target, so killing
  // the body's tweens stops it. Default ease, like every tween builder.
  static engine::Tween DOGravity(engine::Rigidbody2D& body, float endValue, float duration);
  // Shows "start/max" at once, then counts up to end, rewriting the label on every update.
  static engine::Tween DoExpAnimation(engine::ui::Text& label, float start, float end, float max, float duration);

  // The angle in [0, 360).
  static float Clamp0360(float angle);
  // Degrees of the direction from a to b.
  static float Direction(engine::Vector2 a, engine::Vector2 b);
  // The squared distance, for comparisons.
  static float FastDistance(engine::Vector2 a, engine::Vector2 b);
  static float InverseLerpUnclamped(float a, float b, float v);
  // min + (max - min) × a uniform double in [0, 1) drawn from the source (one draw).
  static double GetRandomNumberInRange(engine::Random& random, double min, double max);
  static bool IsSandTool(ToolType toolType);

  // The signed and unsigned 8- to 64-bit integers, float and double. Characters and bool are not
  // numbers here; nothing stands for a decimal type, which C++ lacks.
  template <typename T>
  static constexpr bool IsNumericType() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) return true;
    if constexpr (std::is_integral_v<U>)
      return sizeof(U) <= 8 && !std::is_same_v<U, bool> && !std::is_same_v<U, char> && !std::is_same_v<U, wchar_t> &&
             !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t>;
    return false;
  }

  // value × percent / 100, the division truncating towards zero.
  static BigInteger MultiplyByPercent(const BigInteger& value, const BigInteger& percent);
  static BigInteger MultiplyByPercent(const BigInteger& value, int percent);
  // a + (b − a) × t, with t taken in whole percent. A non-finite t is a programming error.
  static BigInteger LerpUnclamped(const BigInteger& a, const BigInteger& b, float t);
  // The nearest float; beyond the float range, an infinity of the value's sign.
  static float ToFloat(const BigInteger& value);
};

}  // namespace game
