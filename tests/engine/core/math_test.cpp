/*
 * Checks that float to int conversion truncates toward zero, limits large values to a billion
 * either way and turns NaN into 0, since converting an out-of-range float directly is undefined
 * behaviour.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(MathTest, ClampToIntKeepsOrdinaryValuesAndClampsTheRestBeforeConverting) {
  struct Case {
    float value;
    int expected;
  };
  for (Case c : {Case{0.0F, 0}, Case{41.9F, 41}, Case{-41.9F, -41}, Case{1.0e30F, 1000000000},
                 Case{-1.0e30F, -1000000000}, Case{std::numeric_limits<float>::infinity(), 1000000000},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(math::ClampToInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace engine
