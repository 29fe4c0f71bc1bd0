/*
 * Drops, throws and stacks single grains in small grid worlds and checks where each tick leaves
 * them, with what velocity and whether they lock. A test places grains through TestWorld, keeps
 * the pointer it gets back, advances the world and then reads the grain's cell, so the pointer
 * follows the grain while its cell changes. Rows count upward from 0 at the bottom, which makes
 * falling speeds negative. Static grains serve as floors and walls that keep falling or sliding
 * out of a case. The last tests turn to flammability and colour.
 */
#include "game/sand/grain.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

int FindY(TestWorld& /*t*/, Grain* grain) { return grain->Cell()->Y(); }

TEST(GrainFall, FallsOneMoreCellEveryTick) {
  TestWorld t(32, 64);
  Grain* grain = t.Put(10, 60);
  // The drops are 1, 2, 3, 4, 5 and 6 cells, 21 in all, which takes the grain from row 60 to row
  // 39. Each drop equals the speed checked after the same tick.
  const int expectedY[] = {59, 57, 54, 50, 45, 39};
  for (int i = 0; i < 6; ++i) {
    t.Tick();
    EXPECT_EQ(FindY(t, grain), expectedY[i]) << "tick " << i + 1;
    EXPECT_EQ(grain->Velocity().y, static_cast<float>(-(i + 1)));
  }
}

TEST(GrainFall, FastGrainPassesAThinFloorAndLandsInTheLastFreeCell) {
  TestWorld t(32, 32);
  for (int x = 0; x < 32; ++x) t.Put(x, 15, GrainType::Static);
  Grain* grain = t.Put(10, 16);
  // Five cells down from row 16 is row 11, beyond the floor on row 15. The speed stays at 5
  // instead of growing by one as in free fall, because the cell directly below is taken.
  grain->SetVelocity(0.0F, -5.0F);
  t.Tick();
  EXPECT_EQ(grain->Cell()->X(), 10);
  EXPECT_EQ(grain->Cell()->Y(), 11);
  EXPECT_EQ(grain->Velocity(), (engine::Vector2{0.0F, -5.0F})) << "a successful move keeps the velocity";
}

TEST(GrainFall, OnTheBottomRowNeitherFallsNorSlides) {
  TestWorld t;
  Grain* grain = t.Put(10, 0);
  t.Put(11, 1);
  t.Tick(5);
  EXPECT_EQ(t.At(10, 0), grain);
  EXPECT_EQ(grain->Velocity(), engine::Vector2{});
  EXPECT_TRUE(grain->Locked());
}

// Both components are below one cell, so the first tick only clears the velocity. The lock follows
// on the second tick, once a grain at rest finds the cell below and both lower diagonals taken.
TEST(GrainMotion, SlowVelocityIsClearedThenTheGrainLocks) {
  TestWorld t;
  for (int x = 0; x < 32; ++x) t.Put(x, 0, GrainType::Static);
  Grain* grain = t.Put(10, 1);
  grain->SetVelocity(0.5F, 0.9F);
  t.Tick();
  EXPECT_EQ(t.At(10, 1), grain);
  EXPECT_EQ(grain->Velocity(), engine::Vector2{});
  EXPECT_FALSE(grain->Locked());
  t.Tick();
  EXPECT_EQ(t.At(10, 1), grain);
  EXPECT_TRUE(grain->Locked());
}

struct WalkCase {
  std::vector<std::pair<int, int>> taken;  // besides the floor under the grain
  int endX, endY;
};

// A taken cell does not block the walk, it is only ruled out as the place to end. With (11, 11)
// and (11, 12) taken the grain still reaches (12, 13).
TEST(GrainMotion, StraightLineWalkEndsInTheLastFreeCellOnTheLine) {
  // From (10, 10) along (3, 4): the walk looks at (10, 10), (11, 11), (11, 12), (12, 13).
  const WalkCase cases[] = {
      {{}, 12, 13},
      {{{12, 13}}, 11, 12},
      {{{11, 12}, {12, 13}}, 11, 11},
      {{{11, 11}, {11, 12}}, 12, 13},
      {{{11, 11}, {11, 12}, {12, 13}}, 10, 10},
  };
  for (const WalkCase& c : cases) {
    TestWorld t;
    // With this cell taken the grain does not start to fall, so the walk follows exactly the
    // velocity set below.
    t.Put(10, 9, GrainType::Static);
    for (auto [x, y] : c.taken) t.Put(x, y, GrainType::Static);
    Grain* grain = t.Put(10, 10);
    grain->SetVelocity(3.0F, 4.0F);
    t.Tick();
    EXPECT_EQ(grain->Cell()->X(), c.endX);
    EXPECT_EQ(grain->Cell()->Y(), c.endY);
    // Only the case with all three cells taken leaves the grain at (10, 10), and there the
    // velocity is cleared instead of kept.
    bool moved = c.endX != 10 || c.endY != 10;
    EXPECT_EQ(grain->Velocity(), moved ? engine::Vector2(3.0F, 4.0F) : engine::Vector2{});
  }
}

TEST(GrainMotion, StraightUpFollowsTheFloatWalk) {
  struct Case {
    float speed;
    int endY;
    bool keepsSpeed;
  };
  // A speed whose square overflows a float has no direction: the grain stays and stops.
  const Case cases[] = {{3.0F, 13, true}, {2.5F, 12, true}, {0.5F, 10, false}, {1.0e20F, 10, false}, {40.0F, 31, true}};
  // From row 10 a speed of 3 ends on row 13, while 2.5 counts as two whole cells and ends on row
  // 12. A speed of 40 would pass the top and ends on the last row, 31.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    TestWorld t;
    for (int x = 0; x < 32; ++x) t.Put(x, 9, GrainType::Static);
    Grain* grain = t.Put(10, 10);
    grain->SetVelocity(0.0F, c.speed);
    t.Tick();
    EXPECT_EQ(grain->Cell()->X(), 10);
    EXPECT_EQ(grain->Cell()->Y(), c.endY);
    EXPECT_EQ(grain->Velocity(), c.keepsSpeed ? engine::Vector2(0.0F, c.speed) : engine::Vector2{});
  }
}

TEST(GrainMotion, WalkStopsAtTheEdgeOfTheGrid) {
  TestWorld t;
  t.Put(29, 19, GrainType::Static);
  Grain* grain = t.Put(29, 20);
  // Six cells from column 29 would be column 35; the walk ends on column 31, the last one inside.
  grain->SetVelocity(6.0F, 0.0F);
  t.Tick();
  EXPECT_EQ(grain->Cell()->X(), 31);
}

TEST(GrainMotion, GrainOnAGrainSlidesDiagonallyToOneSide) {
  int left = 0;
  int right = 0;
  // Each seed builds its own world, so the side is drawn anew each time. Both sides must turn up
  // within the twenty worlds.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    TestWorld t(32, 32, seed);
    t.Put(10, 0, GrainType::Static);
    Grain* grain = t.Put(10, 1);
    t.Tick();
    ASSERT_EQ(grain->Cell()->Y(), 0);
    (grain->Cell()->X() == 9 ? left : right) += 1;
    EXPECT_EQ(std::abs(grain->Cell()->X() - 10), 1);
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST(GrainMotion, LockedGrainWaitsForTheCellBelowOrAPush) {
  TestWorld t;
  t.Put(10, 0, GrainType::Static);
  t.Put(9, 0, GrainType::Static);
  t.Put(11, 0, GrainType::Static);
  t.Put(9, 1, GrainType::Static);
  t.Put(11, 1, GrainType::Static);
  Grain* grain = t.Put(10, 1);
  t.Tick(2);
  ASSERT_TRUE(grain->Locked());
  t.world.GetCell(9, 1)->RemoveGrain();
  t.world.GetCell(9, 0)->RemoveGrain();
  t.Tick(3);
  EXPECT_EQ(t.At(10, 1), grain) << "a locked grain does not try to slide";
  // Setting a velocity releases the lock even when it is zero. The grain then slides to (9, 0),
  // the only lower diagonal that was opened.
  grain->SetVelocity(0.0F, 0.0F);
  t.Tick();
  EXPECT_EQ(t.At(9, 0), grain);
}

TEST(GrainMotion, SandSinksThroughWaterOneCellPerTick) {
  TestWorld t;
  for (int x = 9; x <= 11; ++x)
    for (int y = 0; y < 5; ++y) t.Put(x, y, x == 10 ? GrainType::Water : GrainType::Static);
  Grain* sand = t.Put(10, 5);
  for (int tick = 1; tick <= 5; ++tick) {
    t.Tick();
    EXPECT_EQ(FindY(t, sand), 5 - tick);
    // The cell the sand has just left holds water, so the two grains changed places.
    EXPECT_EQ(t.world.GetCell(10, 5 - tick + 1)->Type(), GrainType::Water);
  }
}

TEST(GrainMotion, WaterOnWaterNeverSwaps) {
  TestWorld t;
  for (int x = 9; x <= 11; ++x)
    for (int y = 0; y < 3; ++y)
      if (x != 10) t.Put(x, y, GrainType::Static);
  // Both grains are water, so only their pointers can show that they did not trade places.
  Grain* lower = t.Put(10, 0, GrainType::Water);
  Grain* upper = t.Put(10, 1, GrainType::Water);
  t.Tick(4);
  EXPECT_EQ(t.At(10, 0), lower);
  EXPECT_EQ(t.At(10, 1), upper);
}

TEST(GrainMotion, OrdinaryGrainsBecomeFlammableOnTheirFirstUpdate) {
  TestWorld t;
  Grain* sand = t.Put(5, 0);
  Grain* acid = t.Put(7, 3, GrainType::Acid);
  Grain* water = t.Put(9, 0, GrainType::Water);
  EXPECT_FALSE(sand->Flammable());
  t.Tick();
  EXPECT_TRUE(sand->Flammable());
  EXPECT_TRUE(acid->Flammable());
  EXPECT_FALSE(water->Flammable());
}

TEST(GrainColor, FadeEndsOnTheEndColourAndKeepsTheZoneAwake) {
  TestWorld t(64, 64);
  Grain* grain = t.Put(20, 20, GrainType::Pinned);
  // The zone has to be asleep first, so that the ticks below prove the fade wakes it.
  t.Tick(3);
  ASSERT_TRUE(t.AllAsleep());
  engine::Color start{0, 0, 0, 1};
  engine::Color end{1, 1, 1, 1};
  grain->StartAnimatingColor(start, end, 0.1F);
  std::vector<float> reds;
  for (int i = 0; i < 8; ++i) {
    t.Tick();
    reds.push_back(grain->Color().r);
  }
  // A tick adds 0.017 seconds, so the first shows 0.017 / 0.1 = 0.17 and the fifth 0.085 / 0.1 =
  // 0.85. The sixth ends the fade, and the two ticks after it let the zone fall asleep.
  EXPECT_NEAR(reds[0], 0.17F, 1e-5F);
  EXPECT_NEAR(reds[4], 0.85F, 1e-5F);
  EXPECT_EQ(reds[5], 1.0F) << "0.102 >= 0.1 ends the fade on its end colour";
  EXPECT_FALSE(grain->AnimatingColor());
  EXPECT_EQ(t.At(20, 20), grain) << "a pinned grain keeps its place";
  EXPECT_TRUE(t.AllAsleep()) << "the zone sleeps once the fade is over";
}

TEST(GrainColor, KeyColourIsNeverStored) {
  TestWorld t;
  Grain* grain = t.Put(1, 1, GrainType::Pinned);
  grain->SetColor(Cell::Transparent, true);
  EXPECT_EQ(grain->Color(), (engine::Color{0.99F, 0.0F, 0.0F, 1.0F}));
  // The alpha is 0.001 below 1, and its square, 1e-6, is far above 1e-10, so this colour is stored
  // as given.
  grain->SetColor({1.0F, 0.0F, 0.0F, 0.999F}, false);
  EXPECT_EQ(grain->Color().r, 1.0F) << "only colours within 1e-10 (squared) of the key move";
}

}  // namespace
}  // namespace game
