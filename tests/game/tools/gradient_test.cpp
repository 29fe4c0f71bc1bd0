/*
 * Checks how a gradient turns a time into a colour, both directly and through random samples. Keys
 * are pairs of time and colour given to the constructor, which must refuse a bad list by throwing,
 * so Evaluate and Sample work on sorted keys within 0 to 1.
 */
#include "game/tools/gradient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/random.h"

namespace game {
namespace {

constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Green{0, 1, 0, 1};
// Alpha is 0 here, unlike the other two, so a blend towards it shows that alpha is interpolated as
// well.
constexpr engine::Color Blue{0, 0, 1, 0};

void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6F);
  EXPECT_NEAR(actual.g, expected.g, 1e-6F);
  EXPECT_NEAR(actual.b, expected.b, 1e-6F);
  EXPECT_NEAR(actual.a, expected.a, 1e-6F);
}

TEST(GradientTest, BlendsLinearlyBetweenNeighbouringKeysAndHoldsTheEndsOutside) {
  Gradient gradient({{0.2F, Red}, {0.6F, Green}, {1.0F, Blue}});
  struct Case {
    float time;
    engine::Color expected;
  };
  // At 0.9 the time is (0.9 - 0.6) / 0.4 = 0.75 of the way from Green to Blue, which leaves green
  // 0.25, blue 0.75 and alpha 0.25.
  for (const Case& c : {Case{0.0F, Red}, Case{0.2F, Red}, Case{0.4F, {0.5F, 0.5F, 0, 1}}, Case{0.6F, Green},
                        Case{0.9F, {0, 0.25F, 0.75F, 0.25F}}, Case{1.0F, Blue}, Case{1.5F, Blue}}) {
    SCOPED_TRACE(c.time);
    ExpectColor(gradient.Evaluate(c.time), c.expected);
  }
}

TEST(GradientTest, KeysSharingATimeMakeAStepAndOneKeyIsAFlatColour) {
  Gradient step({{0.0F, Red}, {0.5F, Red}, {0.5F, Green}, {1.0F, Green}});
  ExpectColor(step.Evaluate(0.49F), Red);
  ExpectColor(step.Evaluate(0.51F), Green);
  Gradient flat({{0.3F, Green}});
  ExpectColor(flat.Evaluate(0.0F), Green);
  ExpectColor(flat.Evaluate(1.0F), Green);
}

TEST(GradientTest, SamplesStayOnTheGradientAndRepeatWithTheSeed) {
  Gradient gradient({{0.0F, Red}, {1.0F, Green}});
  engine::Random a(42);
  engine::Random b(42);
  for (int i = 0; i < 100; ++i) {
    engine::Color color = gradient.Sample(a);
    // Any mix of Red and Green has r + g = 1.
    EXPECT_NEAR(color.r + color.g, 1.0F, 1e-5F);
    EXPECT_EQ(color, gradient.Sample(b));
  }
}

TEST(GradientTest, RefusesEmptyUnsortedOrOutOfRangeKeys) {
  EXPECT_THROW(Gradient(std::vector<Gradient::ColorKey>{}), std::invalid_argument);
  EXPECT_THROW(Gradient({{0.5F, Red}, {0.4F, Green}}), std::invalid_argument);
  EXPECT_THROW(Gradient({{-0.1F, Red}}), std::invalid_argument);
  EXPECT_THROW(Gradient({{1.1F, Red}}), std::invalid_argument);
}

}  // namespace
}  // namespace game
