/*
 * Checks that tool kinds convert to their names and back, that a value outside the enumeration is
 * named by its number, and that near misses in case or spelling give no kind. The expected names
 * are matched by position, so the table must follow AllToolTypes in order and length.
 */
#include "game/tools/tool_type.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ToolTypeTest, NamesRoundTripForEveryValue) {
  const char* expected[] = {"Bomb", "Mine", "Portal", "Attractor", "Sand", "Acid", "Water", "Lava", "Eraser"};
  for (size_t i = 0; i < AllToolTypes.size(); ++i) {
    EXPECT_EQ(ToolTypeName(AllToolTypes[i]), expected[i]);
    EXPECT_EQ(ToolTypeFromName(expected[i]), AllToolTypes[i]);
  }
}

TEST(ToolTypeTest, ValuesOutsideTheEnumerationAreNamedByNumberAndNamesMustMatchExactly) {
  EXPECT_EQ(ToolTypeName(static_cast<ToolType>(4)), "4");
  EXPECT_EQ(ToolTypeName(static_cast<ToolType>(-1)), "-1");
  EXPECT_EQ(ToolTypeFromName("bomb"), std::nullopt);
  EXPECT_EQ(ToolTypeFromName("Bombs"), std::nullopt);
  EXPECT_EQ(ToolTypeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace game
