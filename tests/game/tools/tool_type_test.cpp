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

TEST(ToolTypeTest, SandToolsAreExactlyTheValues128To255AndObjectsTheValuesBelow) {
  struct Case {
    int32_t value;
    bool sand;
    bool placesObject;
  };
  const Case cases[] = {{0, false, true},   {3, false, true},   {127, false, true},  {128, true, false},
                        {131, true, false}, {255, true, false}, {256, false, false}, {-128, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsSandTool(static_cast<ToolType>(c.value)), c.sand) << c.value;
    EXPECT_EQ(PlacesObject(static_cast<ToolType>(c.value)), c.placesObject) << c.value;
  }
}

}  // namespace
}  // namespace game
