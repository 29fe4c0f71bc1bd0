/*
 * Checks EvaluateEase from three sides. A sweep over a list of curves looks for exact ends and for
 * jumps, a table of families compares the in, out and in-out forms with each other, and a last
 * test pins single values, overshoot and input outside 0..1. The tests share no state and can run
 * in any order.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Kept by hand: a curve that is missing here is not swept by the continuity test.
constexpr Ease AllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// The ends are exact by construction; a wrong sign or branch in a formula shows as a jump next
// to them or between the pieces of a curve.
TEST(EaseTest, EveryCurveIsContinuousFromZeroToOne) {
  for (Ease ease : AllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EvaluateEase(ease, 0.0F), 0.0F);
    EXPECT_EQ(EvaluateEase(ease, 1.0F), 1.0F);
    float previous = 0.0F;
    // A limit of 0.1 per step of 0.001 allows a slope of 100, enough for the steep ends of curves
    // such as the circular ones. ASSERT leaves the whole test at the first jump, so later curves
    // are then not checked.
    for (int i = 1; i <= 1000; ++i) {
      float value = EvaluateEase(ease, static_cast<float>(i) / 1000.0F);
      ASSERT_LT(std::fabs(value - previous), 0.1F) << "at t = " << i / 1000.0F;
      previous = value;
    }
  }
}

struct Family {
  Ease in;
  Ease out;
  Ease inOut;
  bool inOutJoinsInAndOut;  // Back and Elastic shape their in-out form on its own
};

// Out is In turned about the centre: out(t) = 1 - in(1 - t). In-out plays In at half size up to
// 0.5 and Out at half size after it, so for the quadratic family t = 0.25 gives in(0.5) * 0.5 =
// 0.125.
TEST(EaseTest, OutMirrorsInAndInOutJoinsThem) {
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(static_cast<int>(f.in));
    // Holds for Back and Elastic too, although they skip the joining check below.
    EXPECT_NEAR(EvaluateEase(f.inOut, 0.5F), 0.5F, 1e-5F);
    // Samples run from about 0.05 to 0.95 and fall on either side of 0.5, so rounding in t cannot
    // pick the wrong half.
    for (float t = 0.05F; t < 1.0F; t += 0.1F) {
      EXPECT_NEAR(EvaluateEase(f.out, t), 1.0F - EvaluateEase(f.in, 1.0F - t), 1e-5F) << t;
      if (!f.inOutJoinsInAndOut) continue;
      float joined =
          t < 0.5F ? EvaluateEase(f.in, 2.0F * t) * 0.5F : 0.5F + EvaluateEase(f.out, 2.0F * t - 1.0F) * 0.5F;
      EXPECT_NEAR(EvaluateEase(f.inOut, t), joined, 1e-5F) << t;
    }
  }
}

TEST(EaseTest, KnownValuesAndOvershoots) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3F), 0.3F);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5F), 0.25F);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutCubic, 0.5F), 0.875F);
  // The second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBounce, 0.5F), 0.765625F);
  EXPECT_NEAR(EvaluateEase(Ease::InOutSine, 0.25F), 0.1464466F, 1e-6F);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3F), 0.0F);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7F), 1.0F);
  EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1F), 1.0F);
  // Outside 0..1 the curve holds at its ends, so no ease can run a tween past them.
  EXPECT_EQ(EvaluateEase(Ease::OutBack, 1.5F), 1.0F);
  EXPECT_EQ(EvaluateEase(Ease::InBack, -0.5F), 0.0F);
  // NaN has to land on the start value, or it would spread into whatever is being tweened.
  EXPECT_EQ(EvaluateEase(Ease::InQuad, std::nanf("")), 0.0F);
}

}  // namespace
}  // namespace engine
