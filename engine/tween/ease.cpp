/*
 * Maps a tween's progress to an eased value through stateless functions. EvaluateEase settles the
 * ends itself and hands the rest to Curve, which picks the formula, so the formulas see only t
 * strictly between 0 and 1 and need not be exact or defined outside it. The in-out forms, the sine
 * one apart, switch formula at t = 0.5, where both halves meet at 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float HalfPi = math::Pi * 0.5F;
constexpr float BackOvershoot = 1.70158F;
// The in-out form overshoots a little further, as the usual curve does.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525F;
// Multiplied by 10t in the sine, this gives one wave per 0.3 of t; the in-out phase, multiplied by
// 20t, gives one per 0.225.
constexpr float ElasticPhase = 2.0F * math::Pi / 3.0F;
constexpr float ElasticInOutPhase = 2.0F * math::Pi / 4.5F;

float Power(float t, int n) {
  float r = 1.0F;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
// The in curve turned around both ends: for t = 0.25 and n = 2 it gives 1 - 0.75 * 0.75 = 0.4375,
// where InPower gives 0.0625.
float OutPower(float t, int n) { return 1.0F - Power(1.0F - t, n); }
float InOutPower(float t, int n) {
  // For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, so the halves mirror each other.
  return t < 0.5F ? Power(2.0F * t, n) * 0.5F : 1.0F - Power(2.0F - 2.0F * t, n) * 0.5F;
}

// At t = 0 this would give 2^-10, about 0.001, not 0; EvaluateEase supplies the exact end.
float InExpo(float t) { return std::exp2(10.0F * t - 10.0F); }
float OutExpo(float t) { return 1.0F - std::exp2(-10.0F * t); }
float InOutExpo(float t) {
  return t < 0.5F ? std::exp2(20.0F * t - 10.0F) * 0.5F : (2.0F - std::exp2(10.0F - 20.0F * t)) * 0.5F;
}

// Outside -1..1 the root would be of a negative number and give NaN, so this relies on the range
// check in EvaluateEase.
float InCirc(float t) { return 1.0F - std::sqrt(1.0F - t * t); }
float OutCirc(float t) { return std::sqrt(1.0F - (t - 1.0F) * (t - 1.0F)); }
float InOutCirc(float t) {
  float u = 2.0F * t;
  return t < 0.5F ? (1.0F - std::sqrt(1.0F - u * u)) * 0.5F : (std::sqrt(1.0F - (2.0F - u) * (2.0F - u)) + 1.0F) * 0.5F;
}

// Dips below zero first, to about -0.1 near t = 0.42.
float InBack(float t) { return (BackOvershoot + 1.0F) * t * t * t - BackOvershoot * t * t; }
float OutBack(float t) {
  float u = t - 1.0F;
  // This is 1 - InBack(1 - t) written out with u = t - 1, so it peaks at about 1.1 near t = 0.58.
  return 1.0F + (BackOvershoot + 1.0F) * u * u * u + BackOvershoot * u * u;
}
float InOutBack(float t) {
  constexpr float c = BackInOutOvershoot;
  float u = 2.0F * t;
  if (t < 0.5F) return u * u * ((c + 1.0F) * u - c) * 0.5F;
  // v runs from -1 to 0 over the second half; at v = -1 the result is (-1 + 2) * 0.5 = 0.5, which
  // joins the first half.
  float v = u - 2.0F;
  return (v * v * ((c + 1.0F) * v + c) + 2.0F) * 0.5F;
}

// The 10.75 offset puts the sine at -1 when t = 1, so the curve arrives at 1 on the crest of a
// wave.
float InElastic(float t) { return -std::exp2(10.0F * t - 10.0F) * std::sin((10.0F * t - 10.75F) * ElasticPhase); }
float OutElastic(float t) { return std::exp2(-10.0F * t) * std::sin((10.0F * t - 0.75F) * ElasticPhase) + 1.0F; }
float InOutElastic(float t) {
  // At t = 0.5 the sine is -1, so both branches give 0.5 and the curve has no jump.
  float wave = std::sin((20.0F * t - 11.125F) * ElasticInOutPhase);
  return t < 0.5F ? -std::exp2(20.0F * t - 10.0F) * wave * 0.5F : std::exp2(10.0F - 20.0F * t) * wave * 0.5F + 1.0F;
}

// Four parabolic hops of shrinking height.
float OutBounce(float t) {
  // k equals d * d, so the first parabola reaches exactly 1 at t = 1 / d, and each later hop
  // starts and ends at 1 too.
  constexpr float k = 7.5625F;
  constexpr float d = 2.75F;
  if (t < 1.0F / d) return k * t * t;
  if (t < 2.0F / d) {
    // Centres the parabola on its hop: at either edge t is 0.5 / d from the centre, giving 0.25 +
    // 0.75 = 1.
    t -= 1.5F / d;
    return k * t * t + 0.75F;
  }
  if (t < 2.5F / d) {
    t -= 2.25F / d;
    return k * t * t + 0.9375F;
  }
  t -= 2.625F / d;
  return k * t * t + 0.984375F;
}
float InBounce(float t) { return 1.0F - OutBounce(1.0F - t); }
float InOutBounce(float t) {
  return t < 0.5F ? (1.0F - OutBounce(1.0F - 2.0F * t)) * 0.5F : (1.0F + OutBounce(2.0F * t - 1.0F)) * 0.5F;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0F - std::cos(t * HalfPi);
    case Ease::OutSine:
      return std::sin(t * HalfPi);
    case Ease::InOutSine:
      return (1.0F - std::cos(t * math::Pi)) * 0.5F;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return OutBack(t);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutBounce(t);
  }
  // Reached only by a value that is not one of the enumerators, which then eases linearly.
  return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // Exact ends, so a finished tween lands on its end value whatever the curve's rounding.
  if (!(t > 0.0F)) return 0.0F;
  if (t >= 1.0F) return 1.0F;
  return Curve(ease, t);
}

}  // namespace engine
