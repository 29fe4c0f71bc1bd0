/*
 * Checks the table of named physics layers, the bit masks built from those names, and the matrix
 * that says which layers ignore each other. Names, masks and matrix meet in the layer index, which
 * runs from 0 to 31 and is also the bit's position in a mask. The table is static and shared by
 * the whole process, so the fixture resets it around each test.
 */
#include "engine/physics/physics_layers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

struct PhysicsLayersTest : ::testing::Test {
  // Resetting on both sides protects these tests from earlier changes and later tests from theirs.
  void SetUp() override { PhysicsLayers::Reset(); }
  void TearDown() override { PhysicsLayers::Reset(); }
};

TEST_F(PhysicsLayersTest, StartUpLayersHaveFixedIndices) {
  const std::pair<const char*, int> layers[] = {{"Default", 0}, {"UI", 1},    {"Water", 2},         {"Sand", 3},
                                                {"Target", 4},  {"Tools", 5}, {"PickUpCollider", 6}};
  for (auto [name, index] : layers) {
    EXPECT_EQ(PhysicsLayers::NameToLayer(name), index) << name;
    EXPECT_EQ(PhysicsLayers::LayerToName(index), name);
  }
  // Lookups do not throw: an unknown name gives -1, and an index that is unnamed or out of range
  // gives an empty name.
  EXPECT_EQ(PhysicsLayers::NameToLayer("pickupcollider"), -1) << "names are exact";
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(7), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");
}

TEST_F(PhysicsLayersTest, MasksAreBuiltFromNamesAndAnUnknownNameIsAnError) {
  EXPECT_EQ(LayerMask::GetMask({"PickUpCollider"}).value, 1U << 6);
  // Default is bit 0 and Water is bit 2, so the mask is 1 + 4 = 5.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}).value, 0b101U);
  EXPECT_EQ(LayerMask::GetMask({}).value, 0U);
  EXPECT_THROW(LayerMask::GetMask({"Default", "Pickup"}), std::invalid_argument);
  LayerMask mask = LayerMask::GetMask({"Sand"});
  EXPECT_TRUE(mask.Contains(PhysicsLayers::Sand));
  EXPECT_FALSE(mask.Contains(PhysicsLayers::Default));
  // Index 32 is past the last layer, so even the full mask does not contain it.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  EXPECT_TRUE(LayerMask::Everything().Contains(31));
}

TEST_F(PhysicsLayersTest, TheGameMayNameFreeLayersButNotRenameTakenOnes) {
  PhysicsLayers::SetLayerName(12, "Portals");
  EXPECT_EQ(PhysicsLayers::NameToLayer("Portals"), 12);
  EXPECT_EQ(LayerMask::GetMask({"Portals"}).value, 1U << 12);
  PhysicsLayers::SetLayerName(12, "Portals");  // naming it the same again is harmless
  // A name belongs to one index and an index keeps its name, so both a second place for "Portals"
  // and a new name for 12 are refused.
  EXPECT_THROW(PhysicsLayers::SetLayerName(13, "Portals"), std::invalid_argument);
  EXPECT_THROW(PhysicsLayers::SetLayerName(12, "Doors"), std::invalid_argument);
  EXPECT_THROW(PhysicsLayers::SetLayerName(32, "Doors"), std::out_of_range);
  EXPECT_THROW(PhysicsLayers::SetLayerName(13, ""), std::invalid_argument);
  PhysicsLayers::Reset();
  EXPECT_EQ(PhysicsLayers::NameToLayer("Portals"), -1);
}

TEST_F(PhysicsLayersTest, TheCollisionMatrixIsSymmetricAndCountsItsChanges) {
  // The counter is compared with its starting value, so the test does not depend on where it
  // stands.
  uint64_t before = PhysicsLayers::MatrixVersion();
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target));
  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target);
  // Asked in the opposite order from the one in which it was set, since a pair has one shared
  // setting.
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(PhysicsLayers::Target, PhysicsLayers::Sand));
  EXPECT_FALSE(PhysicsLayers::CollisionMask(PhysicsLayers::Sand).Contains(PhysicsLayers::Target));
  EXPECT_TRUE(PhysicsLayers::CollisionMask(PhysicsLayers::Sand).Contains(PhysicsLayers::Sand));
  EXPECT_GT(PhysicsLayers::MatrixVersion(), before);
  // A layer can also be told to ignore itself.
  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::UI, PhysicsLayers::UI);
  EXPECT_FALSE(PhysicsLayers::CollisionMask(PhysicsLayers::UI).Contains(PhysicsLayers::UI));
  // Passing false restores the collision, and the swapped order must clear the setting for both
  // directions.
  PhysicsLayers::IgnoreLayerCollision(PhysicsLayers::Target, PhysicsLayers::Sand, false);
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(PhysicsLayers::Sand, PhysicsLayers::Target));
  EXPECT_THROW(PhysicsLayers::IgnoreLayerCollision(0, 32), std::out_of_range);
}

}  // namespace
}  // namespace engine
