#include "game/sand/grain_type.h"

#include <gtest/gtest.h>

#include <iterator>

namespace game {
namespace {

// The tool catalogue, story files and run reports spell the kinds so; a renamed or reordered kind
// must show up here rather than in a catalogue that no longer loads.
TEST(GrainTypeTest, NamesRoundTripForEveryKindAndMustMatchExactly) {
  const char* expected[] = {"Pinned", "Normal", "Static", "Acid", "Water", "Lava"};
  static_assert(std::size(expected) == GrainTypeCount);
  for (int t = 0; t < GrainTypeCount; ++t) {
    auto type = static_cast<GrainType>(t);
    EXPECT_STREQ(GrainTypeName(type), expected[t]);
    EXPECT_EQ(GrainTypeFromName(expected[t]), type);
  }
  EXPECT_STREQ(GrainTypeName(static_cast<GrainType>(GrainTypeCount)), "Unknown");
  for (const char* name : {"normal", "Sand", "", "Unknown", "Lava "})
    EXPECT_EQ(GrainTypeFromName(name), std::nullopt) << name;
}

}  // namespace
}  // namespace game
