/*
 * Sets off explosions in small worlds and checks what they destroy, throw, release, scorch and
 * stamp. The impulse tests call the world directly: loose grains are mostly removed or thrown
 * upward, and pinned terrain that loses its link to the border comes loose. The extension tests
 * attach SandExtensions to a world first, since it draws and burns into that world's grains.
 * Ranges are given in tenths of the radius in cells, so 0.3 reaches 3 cells. The last two tests
 * load the crack picture, with and without success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

// Checks the velocity an explosion leaves on a surviving grain: sideways anything from -4 to 4,
// upward exactly 6, 7, 8 or 9. Comparing floats for equality works here because small whole
// numbers are exact.
void ExpectThrown(Grain* grain) {
  engine::Vector2 v = grain->Velocity();
  EXPECT_GE(v.x, -4.0F);
  EXPECT_LE(v.x, 4.0F);
  EXPECT_TRUE(v.y == 6.0F || v.y == 7.0F || v.y == 8.0F || v.y == 9.0F) << v.y;
}

TEST(SandImpulse, WaterAndLavaSurviveAndAreThrown) {
  TestWorld t;
  for (int x = 12; x <= 18; ++x)
    for (int y = 12; y <= 18; ++y) t.Put(x, y, (x + y) % 2 == 0 ? GrainType::Water : GrainType::Lava);
  t.world.Impulse(15, 15, 0.3F);  // radius 3
  EXPECT_EQ(t.CountGrains(), 49);
  // The 7 by 7 block covers the whole disc, so each cell returned here still holds a grain to look
  // at.
  for (Cell* cell : t.world.GetCellsInRange(15, 15, 3)) ExpectThrown(cell->Grain());
}

TEST(SandImpulse, BlowsAwayAboutNineInTenDestructibleGrains) {
  engine::Random::Shared().Seed(11);
  TestWorld t(64, 64);
  for (int x = 10; x < 50; ++x)
    for (int y = 10; y < 50; ++y) t.Put(x, y);
  t.world.Impulse(30, 30, 1.6F);  // radius 16, 797 cells
  std::vector<Cell*> disc = t.world.GetCellsInRange(30, 30, 16);
  int left = 0;
  for (Cell* cell : disc) {
    // A destroyed grain leaves its cell empty, so only the survivors are counted and checked for a
    // throw.
    if (!cell->Taken()) continue;
    ++left;
    ExpectThrown(cell->Grain());
  }
  // One in ten of 797 cells is about 80; the limits leave wide room on both sides of it.
  EXPECT_GT(left, 40);
  EXPECT_LT(left, 130);
  // Row 47 is 17 cells above the centre, one beyond the radius.
  EXPECT_EQ(t.At(30, 47)->Velocity(), engine::Vector2{}) << "outside the disc nothing is touched";
}

TEST(SandImpulse, ZeroRangeChangesNothing) {
  TestWorld t;
  Grain* grain = t.Put(10, 10, GrainType::Pinned);
  t.world.Impulse(10, 10, 0.0F);
  EXPECT_EQ(t.At(10, 10), grain);
  EXPECT_TRUE(grain->IsPinned());
  EXPECT_EQ(grain->Velocity(), engine::Vector2{});
}

TEST(SandImpulse, CuttingTerrainDropsThePartThatLostItsHold) {
  TestWorld t;
  for (int x = 0; x <= 20; ++x)
    for (int y = 10; y <= 12; ++y) t.Put(x, y, GrainType::Pinned);
  t.world.Impulse(6, 11, 0.8F);  // radius 8: cuts the slab from x = 0 to x = 13
  // The grain may have been destroyed or may still be there; what must not remain is a pinned one.
  EXPECT_TRUE(t.At(16, 11) == nullptr || !t.At(16, 11)->IsPinned()) << "cut off: released";
  EXPECT_FALSE(t.At(20, 12)->IsPinned());
  // Falling 12 rows takes about 5 ticks, since 1 + 2 + 3 + 4 + 5 = 15, so 30 ticks are ample.
  t.Tick(30);
  EXPECT_EQ(t.At(20, 12), nullptr) << "and fallen";
}

TEST(SandImpulse, AnchoredTerrainStaysAndSandOnlyStartsNoSearch) {
  TestWorld t;
  for (int x = 0; x < 32; ++x)
    for (int y = 10; y <= 12; ++y) t.Put(x, y, GrainType::Pinned);
  for (int x = 10; x <= 20; ++x) t.Put(x, 25);
  t.world.Impulse(15, 25, 0.3F);
  // The blast touched only loose sand, so no flood search ran and its id is still 0.
  EXPECT_EQ(SandNeighbourhood(t.world).FloodFall().FloodFillId(), 0U);
  t.world.Impulse(16, 11, 0.3F);
  EXPECT_TRUE(t.At(28, 11)->IsPinned()) << "both ends still reach the border";
  EXPECT_TRUE(t.At(3, 11)->IsPinned());
}

// Builds a clear 3 by 3 picture with one pixel that counts and one that does not: 2 / 255 is about
// 0.008. Image rows run downward while world rows run upward, so row 2 is the bottom.
engine::Image OneOpaquePixelImage() {
  engine::Image image(3, 3, engine::Color32{0, 0, 0, 0});
  image.At(0, 2) = engine::Color32{255, 255, 255, 255};  // bottom-left
  image.At(1, 1) = engine::Color32{255, 255, 255, 2};    // alpha below 0.01
  return image;
}

TEST(SandExtensions, DrawTextureBlendsOpaquePixelsIntoGrainsButNotWater) {
  TestWorld t;
  SandExtensions extensions;
  extensions.SetSandWorld(&t.world);
  engine::Color grey{0.2F, 0.4F, 0.6F, 1.0F};
  t.Put(10, 10, GrainType::Pinned, grey);
  t.Put(11, 11, GrainType::Pinned, grey);
  t.Put(20, 20, GrainType::Water, grey);
  t.Locked([&] {
    extensions.DrawTexture(OneOpaquePixelImage(), 10, 10);
    extensions.DrawTexture(OneOpaquePixelImage(), 20, 20);
  });
  engine::Color c = t.At(10, 10)->Color();
  // White is mixed in by half: (0.2 + 1) / 2 = 0.6, and likewise 0.7 and 0.8 for green and blue.
  EXPECT_FLOAT_EQ(c.r, 0.6F);
  EXPECT_FLOAT_EQ(c.g, 0.7F);
  EXPECT_FLOAT_EQ(c.b, 0.8F);
  EXPECT_EQ(t.At(11, 11)->Color(), grey);
  EXPECT_EQ(t.At(20, 20)->Color(), grey);
  EXPECT_TRUE(t.world.GetCell(10, 10)->Dirty());
}

TEST(SandExtensions, ZeroRangeBurnStillStampsTheCrackOnTheCentre) {
  TestWorld t;
  SandExtensions extensions;
  extensions.SetSandWorld(&t.world);
  extensions.SetCrackTexture(OneOpaquePixelImage());  // 3 x 3: its lower-left lands on (x - 1, y - 1)
  engine::Color grey{0.2F, 0.4F, 0.6F, 1.0F};
  t.Put(9, 9, GrainType::Pinned, grey);
  extensions.ImpulseWithBurn(10, 10, 0.0F);
  EXPECT_FLOAT_EQ(t.At(9, 9)->Color().r, 0.6F);
  EXPECT_TRUE(t.At(9, 9)->IsPinned());
}

TEST(SandExtensions, ScorchDarkensAboutHalfTheGrainsButNeverWater) {
  TestWorld t;
  SandExtensions extensions;
  extensions.SetSandWorld(&t.world);
  std::vector<std::pair<Grain*, engine::Color>> lavas;
  for (int x = 10; x <= 20; ++x) {
    for (int y = 10; y <= 20; ++y) {
      // Lava and water survive a blast, so the grain pointers kept in lavas stay valid after it.
      Grain* g = t.Put(x, y, x == 15 ? GrainType::Water : GrainType::Lava);
      if (x != 15) lavas.emplace_back(g, g->Color());
    }
  }
  extensions.ImpulseWithBurn(15, 15, 0.5F);  // radius 5, burn disc radius 6
  int darkened = 0;
  int kept = 0;
  for (auto [grain, before] : lavas) {
    float ratio = grain->Color().r / before.r;
    // An exact 1 means the colour was not touched. The corners of the block, about 7 cells from
    // the centre, lie outside the burn disc and add to this count.
    if (ratio == 1.0F) {
      ++kept;
      continue;
    }
    ++darkened;
    EXPECT_GT(ratio, 0.19F);
    EXPECT_LT(ratio, 0.51F);
    EXPECT_EQ(grain->Color().a, 1.0F);
  }
  EXPECT_GT(darkened, 20);
  EXPECT_GT(kept, 20);
  for (int y = 10; y <= 20; ++y) EXPECT_EQ(t.At(15, y)->Color(), testing::Sand);
}

TEST(SandExtensions, CrackPictureIsBuiltWithOpaqueAndClearPixels) {
  SandExtensions extensions;
  ASSERT_TRUE(extensions.LoadCrackTexture()) << SandExtensions::DefaultCrackTexturePath();
  const engine::Image& crack = extensions.CrackTexture();
  EXPECT_GE(crack.Width(), 24);
  EXPECT_LE(crack.Width(), 96);
  int opaque = 0;
  int clear = 0;
  // An alpha of 3 is the smallest that counts: 3 / 255 is about 0.012, above the 0.01 limit, and 2
  // / 255 is below it.
  for (const engine::Color32& p : crack.Pixels()) (p.a >= 3 ? opaque : clear) += 1;
  EXPECT_GT(opaque, 50);
  EXPECT_GT(clear, 50);
}

TEST(SandExtensions, MissingCrackPictureIsReportedByNameAndKeepsTheOldOne) {
  SandExtensions extensions;
  extensions.SetCrackTexture(OneOpaquePixelImage());
  std::vector<std::string> errors;
  engine::Log::SetQuiet(true);
  int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  EXPECT_FALSE(extensions.LoadCrackTexture("/nonexistent/crack.png"));
  // The listener writes to a local vector, so it must be gone before the test returns. Removing it
  // and ending quiet mode ahead of the ASSERT keeps an early exit from leaving either behind.
  engine::Log::RemoveListener(id);
  engine::Log::SetQuiet(false);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("/nonexistent/crack.png"), std::string::npos) << errors[0];
  EXPECT_EQ(extensions.CrackTexture().Width(), 3);
}

}  // namespace
}  // namespace game
