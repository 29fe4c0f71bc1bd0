/*
 * Checks the rules of pinned and static grains, water, lava and acid in small lockstep scenes.
 * Each scene is placed or drawn from text rows, ticked, and then judged by where a grain sits and
 * by its counters. Keeping the pointer from Put or At lets a test follow one grain as it moves,
 * for as long as that grain is in the world. Where a random draw decides when something happens,
 * the test ticks until it does, with an upper limit on the ticks.
 */
#include <gtest/gtest.h>

#include "game/sand/acid.h"
#include "game/sand/lava.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/pinned.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/water.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

TEST(PinnedGrain, HangsUntilAnyPushLoosensIt) {
  for (GrainType type : {GrainType::Pinned, GrainType::Static}) {
    TestWorld t(64, 64);
    Grain* grain = t.Put(20, 30, type);
    t.Tick(3);
    EXPECT_EQ(t.At(20, 30), grain);
    EXPECT_TRUE(t.AllAsleep());
    EXPECT_FALSE(grain->Flammable());
    // The call itself loosens the grain, even with a velocity of zero. It must also wake the
    // sleeping zone, or the grain would not fall on the next tick.
    grain->SetVelocity(0.0F, 0.0F);
    EXPECT_FALSE(grain->IsPinned());
    t.Tick();
    EXPECT_EQ(t.At(20, 29), grain);
    EXPECT_TRUE(grain->Flammable()) << "a loosened grain burns like sand";
  }
}

TEST(WaterGrain, FlowsOneWayAlongTheFloorAndEvaporates) {
  TestWorld t(64, 16);  // evaporates after more than 32 same-row moves
  // The wall on the left leaves the water only one way to go, so its direction does not depend on
  // chance.
  t.Put(0, 0, GrainType::Static);
  auto* water = static_cast<Water*>(t.Put(1, 0, GrainType::Water));
  for (int tick = 1; tick <= 16; ++tick) {
    t.Tick();
    ASSERT_EQ(water->Cell()->X(), 1 + 2 * tick) << "two sideways steps per tick";
    EXPECT_EQ(water->MovementDirection(), 1);
  }
  // Sixteen ticks of two steps make 32 same-row moves and bring it to x = 33. That is not yet more
  // than 32, so it is still there; the next tick goes over the limit.
  EXPECT_EQ(water->UpdatesWithoutYMove(), 32);
  t.Tick();
  EXPECT_EQ(t.CountGrains(), 1) << "only the wall is left";
}

TEST(WaterGrain, TurnsAtAWallAndKeepsGoing) {
  TestWorld t(64, 16);
  auto* water = static_cast<Water*>(t.Put(60, 0, GrainType::Water));
  t.Put(59, 0, GrainType::Static);
  t.Tick();
  EXPECT_EQ(water->Cell()->X(), 62);
  t.Tick();
  // The first step reaches x = 63, the last column. The second finds no cell beyond, turns round
  // and goes back to 62.
  EXPECT_EQ(water->Cell()->X(), 62) << "63, then back at the edge of the grid";
  EXPECT_EQ(water->MovementDirection(), -1);
  t.Tick();
  EXPECT_EQ(water->Cell()->X(), 60);
}

TEST(WaterGrain, DiagonalStepClearsTheEvaporationCount) {
  TestWorld t(64, 16);
  for (int x = 25; x <= 35; ++x) t.Put(x, 1, GrainType::Static);
  auto* water = static_cast<Water*>(t.Put(30, 2, GrainType::Water));
  int before = 0;
  for (int tick = 0; tick < 10 && water->Cell()->Y() == 2; ++tick) {
    // Read ahead of each tick, so after the loop it holds the count from just before the water
    // left the ledge.
    before = water->UpdatesWithoutYMove();
    t.Tick();
  }
  EXPECT_LT(water->Cell()->Y(), 2) << "it ran off the ledge";
  EXPECT_GE(before, 3);
  // The step down sets the count to zero, and one sideways step may still follow in the same tick.
  EXPECT_LE(water->UpdatesWithoutYMove(), 1);
}

TEST(WaterGrain, WalledInWaterReportsNothingAndItsZoneSleeps) {
  TestWorld t(64, 64);
  t.Draw({"SwS", "SSS"});
  t.Tick(3);
  EXPECT_TRUE(t.AllAsleep());
  EXPECT_FALSE(t.world.GetCell(1, 1)->Updated());
}

TEST(WaterGrain, PileOfWaterSpreadsFlat) {
  TestWorld t(64, 32);
  for (int y = 0; y < 10; ++y) t.Put(30, y + 5, GrainType::Water);
  // The grains are not counted, as some may have evaporated by now: at two steps per tick, 33
  // same-row moves take only 17 ticks.
  t.Tick(30);
  for (int x = 0; x < 64; ++x) EXPECT_FALSE(t.Taken(x, 1)) << "one grain deep at most, so row 1 is empty";
}

TEST(LavaGrain, RestingOnTheBottomRowCoolsTwicePerTick) {
  TestWorld t;
  t.Draw({"SlS"});
  auto* lava = static_cast<Lava*>(t.At(1, 0));
  t.Tick(4);
  EXPECT_EQ(t.At(1, 0), lava);
  // Lava starts at 10 and loses 2 per tick here, so 10 - 4 * 2 = 2 is left. The fifth tick uses
  // that up and the grain is removed.
  EXPECT_EQ(lava->BurnPower(), 2);
  t.Tick();
  EXPECT_FALSE(t.Taken(1, 0));
}

TEST(LavaGrain, ColourFadesTowardsBurnoutWithPower) {
  TestWorld t;
  engine::ReentrantLock::Guard lock(SandWorldPro::syncLock);
  // These grains are made with a chosen power and never put in a cell, so they are dropped by hand
  // below.
  Grain* fresh = SandNeighbourhood(t.world).NewGrainOf<Lava>(Sand, static_cast<int8_t>(10));
  Grain* spent = SandNeighbourhood(t.world).NewGrainOf<Lava>(Sand, static_cast<int8_t>(0));
  EXPECT_GE(fresh->Color().r, Lava::EndColor.r - 1e-5F);
  EXPECT_GE(fresh->Color().g, Lava::EndColor.g - 1e-5F);
  EXPECT_LE(fresh->Color().g, Lava::StartColor.g + 1e-5F);
  EXPECT_EQ(spent->Color(), Lava::BurnoutColor);
  SandNeighbourhood(t.world).DropGrain(fresh);
  SandNeighbourhood(t.world).DropGrain(spent);
}

TEST(LavaGrain, BurnsAFlammableNeighbourIntoWeakerLava) {
  TestWorld t;
  // The empty bottom row lifts the scene by one, so the lava rests at y = 2 and not on the bottom
  // row, where it would cool without burning.
  t.Draw({"SSS", "plS", "SSS", "...."});
  Grain* fuel = t.At(0, 2);
  // A pinned grain does not burn until it is loosened, so the flag is set by hand. The fuel then
  // stays in place while the lava works on it.
  fuel->SetFlammable(true);
  // The cell is kept because the fuel grain is gone once burnt and must not be asked for it then.
  Cell* fuelCell = fuel->Cell();
  auto* lava = static_cast<Lava*>(t.At(1, 2));
  int ticks = 0;
  // Burning hangs on a random draw, so this runs until the first burn lowers the power to 9, or
  // gives up after 200 ticks.
  while (lava->BurnPower() == 10 && ticks < 200) {
    lava->Cell()->WakeZone();  // walled in, it would fall asleep at once
    t.Tick();
    ++ticks;
  }
  ASSERT_EQ(lava->BurnPower(), 9);
  EXPECT_TRUE(!fuelCell->Taken() || fuelCell->Type() == GrainType::Lava) << "the fuel is gone";
  // The child may have been thrown; it exists somewhere with the burner's lowered power.
  int children = 0;
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y)
      if (Cell* c = t.world.GetCell(x, y); c->Taken() && c->Type() == GrainType::Lava && c->Grain() != lava) {
        ++children;
        EXPECT_LE(static_cast<Lava*>(c->Grain())->BurnPower(), 9);
      }
  EXPECT_EQ(children, 1);
  EXPECT_FALSE(t.world.LavaDropHelper().DropList().empty()) << "terrain around the fire is queued for a check";
}

TEST(LavaGrain, NeverBurnsWhatIsNotFlammable) {
  TestWorld t;
  t.Draw({"SwS", "plS", "SSS"});
  auto* lava = static_cast<Lava*>(t.At(1, 1));
  for (int i = 0; i < 300; ++i) {
    lava->Cell()->WakeZone();
    t.Tick();
  }
  // The power is untouched, so lava above the bottom row with nothing to burn does not cool
  // either.
  EXPECT_EQ(lava->BurnPower(), 10);
  EXPECT_EQ(t.world.GetCell(0, 1)->Type(), GrainType::Pinned);
}

TEST(LavaGrain, SinksThroughWater) {
  TestWorld t;
  t.Draw({"SlS", "SwS", "SwS", "SSS"});
  Grain* lava = t.At(1, 3);
  t.Tick(2);
  // It changes places with the water below once per tick: y = 3 to 2, then 2 to 1. The water ends
  // up above it.
  EXPECT_EQ(t.At(1, 1), lava);
  EXPECT_EQ(t.world.GetCell(1, 3)->Type(), GrainType::Water);
}

TEST(AcidGrain, VanishesOnTheBottomRow) {
  TestWorld t;
  t.Put(4, 0, GrainType::Acid);
  t.Tick();
  EXPECT_EQ(t.CountGrains(), 0);
}

TEST(AcidGrain, DoesNotEatAcid) {
  TestWorld t;
  t.Draw({"SaS", "SaS", "SSS", "SSS", "SSS"});
  auto* upper = static_cast<Acid*>(t.At(1, 4));
  t.Tick();
  // A bite would have lowered the power of 10. One tick is enough, since the grain below the upper
  // acid is acid when the tick starts.
  EXPECT_EQ(upper->InfectPower(), 10);
  EXPECT_TRUE(upper->Cell()->Taken());
}

TEST(AcidGrain, EatsNineGrainsAndDiesOnTheTenthBite) {
  TestWorld t;
  for (int x = 4; x <= 6; ++x)
    for (int y = 1; y <= 15; ++y) t.Put(x, y, GrainType::Static);
  Grain* survivor = t.At(5, 6);
  t.Put(5, 16, GrainType::Acid);
  int ticks = 0;
  auto acids = [&] {
    int n = 0;
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y)
        n += t.world.GetCell(x, y)->Taken() && t.world.GetCell(x, y)->Type() == GrainType::Acid;
    return n;
  };
  while (acids() > 0 && ticks < 500) {
    t.Tick();
    ++ticks;
  }
  ASSERT_EQ(acids(), 0);
  // Each bite removes the grain below and the acid moves down into its place, so nine bites clear
  // y = 15 to 7 of the middle column. The block had 3 * 15 = 45 grains.
  EXPECT_EQ(t.CountGrains(), 45 - 9);
  EXPECT_EQ(t.At(5, 6), survivor) << "the tenth bite eats nothing";
  EXPECT_TRUE(SandNeighbourhood(t.world).AcidWalls().empty()) << "the walls were handed to the flood fall";
  EXPECT_FALSE(t.At(4, 10)->IsPinned()) << "the channel walls were loosened";
}

TEST(AcidGrain, WeakAcidDiesWithoutEating) {
  TestWorld t;
  t.Put(5, 0, GrainType::Static);
  Grain* floor = t.Put(5, 1, GrainType::Static);
  // Put cannot set the power, so the grain is made directly with a power of 1 and set into its
  // cell under the lock.
  t.Locked([&] { t.world.GetCell(5, 2)->SetGrain(SandNeighbourhood(t.world).NewGrainOf<Acid>(Sand, 1)); });
  int ticks = 0;
  while (t.Taken(5, 2) && ticks < 100) {
    t.Tick();
    ++ticks;
  }
  EXPECT_FALSE(t.Taken(5, 2));
  // The bite that uses up the last power eats nothing, the same rule as for the tenth bite of full
  // acid.
  EXPECT_EQ(t.At(5, 1), floor);
}

}  // namespace
}  // namespace game
