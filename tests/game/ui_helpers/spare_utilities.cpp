/*
 * Gathers small helpers for layout, a counting label, angles, random numbers and percentages of
 * integers of any size. They keep no state: the random source is passed in and the tween manager
 * comes from the label's scene. The big-integer helpers build on each other, with LerpUnclamped
 * turning its fraction into whole percent and leaving the product to MultiplyByPercent.
 */
#include "tests/game/ui_helpers/spare_utilities.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/utilities.h"

namespace game {
namespace {

std::string ExpText(float value, int max) { return fmt::format("{0}/{1}", engine::math::RoundToInt(value), max); }

}  // namespace

void Utilities::RebuildLayoutInChildren(engine::GameObject& object) {
  for (engine::ui::LayoutGroup* group : object.GetComponentsInChildren<engine::ui::LayoutGroup>())
    RebuildLayout(*group);
}

// The label is captured by pointer and is also passed as the tween's target. The maximum is
// rounded once, so it stays the same through the count.
engine::Tween Utilities::DoExpAnimation(engine::ui::Text& label, float start, float end, float max, float duration) {
  engine::ui::Text* target = &label;
  int shownMax = engine::math::RoundToInt(max);
  label.SetText(ExpText(start, shownMax));
  return label.scene().tweens().To([start] { return start; },
                                   [target, shownMax](float value) { target->SetText(ExpText(value, shownMax)); }, end,
                                   duration, target);
}

float Utilities::Clamp0360(float angle) {
  // In double, so large angles keep their remainder; a remainder a hair under 0 would otherwise
  // come back as 360 once turned into a float.
  double a = angle;
  // Leaves a value above -360 and at most 0, which the next line lifts: 450 gives 450 - 720 =
  // -270, then 90; 720 gives 0 and stays.
  double result = a - 360.0 * std::ceil(a / 360.0);
  if (result < 0.0) result += 360.0;
  auto clamped = static_cast<float>(result);
  return clamped >= 360.0F ? 0.0F : clamped;
}

float Utilities::Direction(engine::Vector2 a, engine::Vector2 b) {
  engine::Vector2 d = b - a;
  return std::atan2(d.y, d.x) * 57.29578F;
}

float Utilities::FastDistance(engine::Vector2 a, engine::Vector2 b) { return (b - a).SqrMagnitude(); }

// Not limited to 0 to 1: a = 10, b = 20, v = 25 gives 1.5. The ends must differ, as their
// difference is the divisor.
float Utilities::InverseLerpUnclamped(float a, float b, float v) { return (v - a) / (b - a); }

double Utilities::GetRandomNumberInRange(engine::Random& random, double min, double max) {
  double unit = static_cast<double>(random.NextUInt()) * (1.0 / 4294967296.0);
  return min + (max - min) * unit;
}

BigInteger Utilities::MultiplyByPercent(const BigInteger& value, const BigInteger& percent) {
  // Multiplying first keeps the precision: 50 percent of 7 is 350 / 100 = 3, while 7 / 100 would
  // already be 0.
  return value * percent / 100;
}

BigInteger Utilities::MultiplyByPercent(const BigInteger& value, int percent) {
  return MultiplyByPercent(value, BigInteger(percent));
}

BigInteger Utilities::LerpUnclamped(const BigInteger& a, const BigInteger& b, float t) {
  float percent = t * 100.0F;
  // Tests the product and not t, because a huge finite t can become infinite when multiplied by
  // 100, and an infinity has no integer value.
  if (!std::isfinite(percent)) throw std::invalid_argument(fmt::format("LerpUnclamped: t {0} is out of range", t));
  // Rounded as a float, not an int, so a large t cannot overflow.
  return a + MultiplyByPercent(b - a, BigInteger(std::nearbyint(percent)));
}

float Utilities::ToFloat(const BigInteger& value) { return value.convert_to<float>(); }

}  // namespace game
