/*
 * Checks the sand world in lockstep: the test itself calls each tick, so results can be compared
 * exactly. Most tests build a TestWorld, place grains, tick, and then read cells, zones, quads or
 * the pool. Tests of the set-up and the conversions build the world by hand, with size and
 * renderer given before CreateWorld. Cases that hang on a random draw copy the world's generator
 * and look for a seed that gives the draw they need. Work on bare grains and the pool is done
 * under syncLock.
 */
#include "game/sand/sand_world_pro.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/sand/lava.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_random.h"
#include "game/sand/water.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

// Keeps the order of the cells, so comparing the result checks the order of the walk as well as
// its members. The cells must not be null.
std::vector<std::pair<int, int>> Coordinates(const std::vector<Cell*>& cells) {
  std::vector<std::pair<int, int>> out;
  for (Cell* c : cells) out.emplace_back(c->X(), c->Y());
  return out;
}

TEST(SandWorldCreateGrain, StoresColourWithFullAlphaAndRefusesWhatItCannotPlace) {
  TestWorld t;
  EXPECT_TRUE(t.world.CreateGrain(3, 3, {0.2F, 0.4F, 0.6F, 0.3F}, true, GrainType::Normal));
  EXPECT_EQ(t.At(3, 3)->Color(), (engine::Color{0.2F, 0.4F, 0.6F, 1.0F}));

  // Only an alpha of zero is refused; the 0.3 above was raised to 1.
  EXPECT_FALSE(t.world.CreateGrain(4, 4, {0.2F, 0.4F, 0.6F, 0.0F}, true, GrainType::Normal));
  EXPECT_FALSE(t.Taken(4, 4));
  EXPECT_FALSE(t.world.CreateGrain(3, 3, Sand, true, GrainType::Normal)) << "taken cell";
  EXPECT_FALSE(t.world.CreateGrain(-1, 0, Sand, true, GrainType::Normal));
  // Row 32 is one past the last row of a grid 32 high.
  EXPECT_FALSE(t.world.CreateGrain(0, 32, Sand, true, GrainType::Normal));

  // Unlike a colour with zero alpha, Cell::Transparent is not refused: the grain is placed in a
  // fixed red instead.
  ASSERT_TRUE(t.world.CreateGrain(5, 5, Cell::Transparent, true, GrainType::Normal));
  EXPECT_EQ(t.At(5, 5)->Color(), (engine::Color{0.99F, 0.0F, 0.0F, 1.0F}));
}

TEST(SandWorldCreateGrain, CreateGrainsCountsOnlyThePlacedOnes) {
  TestWorld t;
  std::vector<GrainData> list = {{{1, 1}, Sand, GrainType::Normal},
                                 {{1, 1}, Sand, GrainType::Water},
                                 {{2, 1}, {0, 0, 0, 0}, GrainType::Normal},
                                 {{40, 1}, Sand, GrainType::Normal},
                                 {{3, 1}, Sand, GrainType::Lava}};
  // The first and last entries are placed. The second finds its cell taken by the first, the third
  // has zero alpha, and x = 40 lies outside a grid 32 wide. A refused entry does not stop the ones
  // after it.
  EXPECT_EQ(t.world.CreateGrains(list, false), 2);
  EXPECT_EQ(t.world.GetCell(1, 1)->Type(), GrainType::Normal);
  EXPECT_EQ(t.world.GetCell(3, 1)->Type(), GrainType::Lava);
}

// The flags expected of a new grain. Put passes erasable as true for each kind, so a false here
// means that the kind overrides the caller.
struct FactoryCase {
  GrainType type;
  bool erasable;
  bool pinned;
  bool destructible;
  bool collides;
};

TEST(SandWorldFactory, EveryKindStartsWithItsFlags) {
  const FactoryCase cases[] = {
      {GrainType::Normal, true, false, true, true},   {GrainType::Pinned, false, true, true, true},
      {GrainType::Static, false, true, true, true},   {GrainType::Acid, false, false, true, true},
      {GrainType::Water, false, false, false, false}, {GrainType::Lava, false, false, false, true},
  };
  TestWorld t;
  // Each kind gets its own column in the order of the table, which the casts below rely on: water
  // is the fifth case, so x = 4, and lava the sixth, so x = 5. Nothing ticks, so the grains stay
  // there.
  int x = 0;
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Grain* grain = t.Put(x++, 10, c.type);
    ASSERT_NE(grain, nullptr);
    EXPECT_EQ(grain->Type(), c.type);
    EXPECT_EQ(grain->Erasable(), c.erasable) << "only ordinary sand keeps the caller's erasable";
    EXPECT_EQ(grain->IsPinned(), c.pinned);
    EXPECT_EQ(grain->Destructible(), c.destructible);
    EXPECT_EQ(grain->CollideWithSandColliders(), c.collides);
    EXPECT_FALSE(grain->Flammable());
    EXPECT_FALSE(grain->Locked());
    EXPECT_EQ(grain->Velocity(), engine::Vector2{});
  }
  auto* water = static_cast<Water*>(t.At(4, 10));
  EXPECT_EQ(water->OriginalColor(), Sand);
  auto* lava = static_cast<Lava*>(t.At(5, 10));
  EXPECT_EQ(lava->BurnPower(), 10);
  EXPECT_NE(lava->Color(), Sand) << "lava picks its own colour";
  // NewGrain makes a grain that sits in no cell, so the test must hand it back with DropGrain,
  // with the lock held for both. A kind outside the enum falls back to ordinary sand.
  std::scoped_lock lock(SandWorldPro::syncLock);
  Grain* unknown = t.world.NewGrain(static_cast<GrainType>(77), Sand, true);
  EXPECT_EQ(unknown->Type(), GrainType::Normal);
  SandNeighbourhood(t.world).DropGrain(unknown);
}

TEST(SandWorldRange, DiscShapesAndOrder) {
  TestWorld t;
  EXPECT_EQ(Coordinates(t.world.GetCellsInRange(10, 10, 1)), (std::vector<std::pair<int, int>>{{10, 10}}));
  // Cells come column by column, with y rising within each column. The diagonal neighbours are
  // 1.41 away, less than 2, so the disc is a full 3 x 3 block.
  EXPECT_EQ(Coordinates(t.world.GetCellsInRange(10, 10, 2)),
            (std::vector<std::pair<int, int>>{
                {9, 9}, {9, 10}, {9, 11}, {10, 9}, {10, 10}, {10, 11}, {11, 9}, {11, 10}, {11, 11}}));
  auto disc = Coordinates(t.world.GetCellsInRange(10, 10, 4));
  // A cell belongs when dx * dx + dy * dy is below 16. The columns at dx = 0, 1 and 2 on either
  // side hold 7 cells each, and the two at dx = 3 hold 5: 5 * 7 + 2 * 5 = 45. The corners give 9 +
  // 9 = 18 and fall outside.
  EXPECT_EQ(disc.size(), 45U);
  for (auto corner : {std::pair{7, 7}, std::pair{7, 13}, std::pair{13, 7}, std::pair{13, 13}})
    EXPECT_EQ(std::count(disc.begin(), disc.end(), corner), 0);
  auto five = Coordinates(t.world.GetCellsInRange(10, 10, 5));
  // The offset here is (3, 4), and 9 + 16 = 25 is not below 25. The next check, at offset (0, -4),
  // gives 16 and is inside.
  EXPECT_EQ(std::count(five.begin(), five.end(), std::pair{13, 14}), 0) << "distance exactly 5 is outside";
  EXPECT_EQ(std::count(five.begin(), five.end(), std::pair{10, 6}), 1);
  // A range of zero or less gives an empty list, not an error and not the centre cell.
  EXPECT_TRUE(t.world.GetCellsInRange(10, 10, 0).empty());
  EXPECT_TRUE(t.world.GetCellsInRange(10, 10, -3).empty());
}

// Cells beyond the edge are left out rather than returned as null, and the rest keep their column
// order.
TEST(SandWorldRange, CornerOfTheGridKeepsTheOrderOfWhatExists) {
  TestWorld t;
  EXPECT_EQ(Coordinates(t.world.GetCellsInRange(0, 0, 2)),
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(Coordinates(t.world.GetCellsInRange(31, 31, 2)),
            (std::vector<std::pair<int, int>>{{30, 30}, {30, 31}, {31, 30}, {31, 31}}));
}

TEST(SandWorldRange, WorldRangeIsADiameter) {
  TestWorld t;  // 20 cells per unit
  struct Case {
    float worldRange;
    size_t cells;
  };
  // At 20 cells per unit, 0.4 units are 8 cells across, a radius of 4 and so the 45 cells of the
  // disc test. A width of 0.1 is a radius of 1, the centre alone, and 0.15 gives the 3 x 3 block.
  // Even 0.01, less than a cell, still finds the centre.
  const Case cases[] = {{0.0F, 0}, {0.01F, 1}, {0.1F, 1}, {0.15F, 9}, {0.4F, 45}};
  for (const Case& c : cases) EXPECT_EQ(t.world.GetCellsInRange(10, 10, c.worldRange).size(), c.cells) << c.worldRange;
}

TEST(SandWorldConversions, CornersAndUnits) {
  SandRenderer renderer;
  SandWorldPro world;
  world.SetRenderer(&renderer);  // 320 x 160 over 16 x 8 units about the origin
  world.CreateWorld(true);
  EXPECT_EQ(world.CellsPerUnit(), 20.0F);
  EXPECT_FLOAT_EQ(world.UnitsPerCell(), 0.05F);
  EXPECT_EQ(world.WorldToSandPosition({-8.0F, -4.0F}), (engine::Vector2Int{0, 0}));
  // The far corner maps to one past the last cell, as the conversion does not clamp. Callers must
  // be ready for a position without a cell.
  EXPECT_EQ(world.WorldToSandPosition({8.0F, 4.0F}), (engine::Vector2Int{320, 160}));
  EXPECT_EQ(world.WorldToSandPosition({0.0F, 0.0F}), (engine::Vector2Int{160, 80}));
  // 160 / 20 - 8 = 0 and 80 / 20 - 4 = 0, the centre of the output rectangle.
  EXPECT_EQ(world.SandToWorldPosition({160, 80}), (engine::Vector2{0.0F, 0.0F}));
  EXPECT_EQ(world.SandToWorldPosition({0, 160}), (engine::Vector2{-8.0F, 4.0F}));
  EXPECT_FLOAT_EQ(world.WorldToSandUnits(1.5F), 30.0F);
  EXPECT_EQ(world.WorldToSandUnitsRounded(0.125F), 2) << "2.5 cells round to the even 2";
  EXPECT_EQ(world.WorldToSandUnitsRounded(0.175F), 4) << "3.5 cells round to 4";
}

TEST(SandWorldConversions, HalvesRoundToEven) {
  SandRenderer renderer;
  renderer.SetOutputRect({0.0F, 0.0F, 16.0F, 16.0F});  // one cell per unit
  SandWorldPro world;
  world.SetWorldSize(16, 16);
  world.SetRenderer(&renderer);
  world.CreateWorld(true);
  struct Case {
    float x;
    int cell;
  };
  // At one cell per unit these halves are exact floats, so the rounding rule alone decides. Adding
  // 0.5 and cutting off would turn 2.5 into 3 instead of 2. The last case rounds to 16, outside
  // the grid.
  const Case cases[] = {{2.5F, 2}, {3.5F, 4}, {-2.5F, -2}, {2.49F, 2}, {2.51F, 3}, {15.5F, 16}};
  for (const Case& c : cases) EXPECT_EQ(world.WorldToSandPosition({c.x, c.x}), (engine::Vector2Int{c.cell, c.cell}));
}

TEST(SandWorldConversions, ScreenGoesThroughTheMainCamera) {
  engine::GameObject object("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(4.0F);
  camera.SetPixelSize({320, 160});
  SandRenderer renderer;
  SandWorldPro world;
  world.SetRenderer(&renderer);
  world.SetMainCamera(&camera);
  world.CreateWorld(true);
  // The camera makes the screen point itself, so the test does not depend on how pixels are laid
  // out. The way back must end in cell (1 * 20 + 160, -2 * 20 + 80) = (180, 40).
  engine::Vector2 screen = camera.WorldToScreenPoint({1.0F, -2.0F});
  EXPECT_EQ(world.ScreenToSandPosition(screen), world.WorldToSandPosition({1.0F, -2.0F}));
}

TEST(SandWorldSetup, RefusesSizesThatAreNotMultiplesOfEight) {
  SandWorldPro world;
  // The grid is split into 8 zones each way, so each side must divide by 8: 100 leaves 4 over,
  // while 104 is 13 * 8. Zero divides evenly but is refused too.
  EXPECT_THROW(world.SetWorldSize(100, 64), std::invalid_argument);
  EXPECT_THROW(world.SetWorldSize(64, 0), std::invalid_argument);
  EXPECT_NO_THROW(world.SetWorldSize(104, 64));
  EXPECT_THROW(world.CreateWorld(true), std::logic_error) << "no renderer";
}

TEST(SandWorldCells, GetCellsFillsWindowsWithNoneOutside) {
  TestWorld t;
  Grid2D<Cell*> window;
  // The window starts at (30, -1), so its row 0 lies below the grid and its column 2 is x = 32,
  // past the right edge. Those entries are set to null, and the others keep their place in the
  // window.
  t.world.GetCells(window, 30, -1, 3, 2);
  EXPECT_EQ(window(0, 1), t.world.GetCell(30, 0));
  EXPECT_EQ(window(1, 1), t.world.GetCell(31, 0));
  EXPECT_EQ(window(2, 1), nullptr);
  EXPECT_EQ(window(0, 0), nullptr);
  std::vector<Cell*> flat;
  t.world.GetCells(flat, 30, 0, 3, 2);
  EXPECT_EQ(flat[1], t.world.GetCell(31, 0));
  // The flat form runs row by row, at index dy * 3 + dx. Index 3 is therefore the start of the
  // second row, and index 5 is cell (32, 1), outside the grid.
  EXPECT_EQ(flat[3], t.world.GetCell(30, 1));
  EXPECT_EQ(flat[5], nullptr);
}

TEST(SandWorldCells, SwapWithAFreeCellIsRefusedAndLogged) {
  TestWorld t;
  Grain* grain = t.Put(5, 5);
  std::vector<std::string> errors;
  engine::Log::SetQuiet(true);
  // The listener holds a reference to the local list, so it has to be removed before the test
  // returns.
  int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  // A swap needs a grain on both sides. With one cell free it only logs the error, and both cells
  // stay as they were.
  t.world.GetCell(5, 5)->SwapGrains(*t.world.GetCell(6, 5));
  engine::Log::RemoveListener(id);
  engine::Log::SetQuiet(false);
  EXPECT_EQ(errors, std::vector<std::string>{"Wrong use of SwapGrains :("});
  EXPECT_EQ(t.At(5, 5), grain);
  EXPECT_FALSE(t.Taken(6, 5));
}

TEST(SandWorldZones, PlacingAGrainWakesItsZoneAndAcrossItsBorderOnly) {
  TestWorld t(64, 64);  // zones of 8 x 8
  t.Tick(3);
  ASSERT_TRUE(t.AllAsleep());
  struct Case {
    int x, y;
    std::vector<std::pair<int, int>> awake;
  };
  // Zone 1 covers cells 8 to 15. Cell (8, 12) touches the left border only, so zone (0, 1) wakes
  // as well. Cell (15, 15) touches the right and upper borders and wakes those two neighbours, but
  // not the diagonal zone (2, 2). At (0, 0) there is no zone beyond the border.
  const std::vector<Case> cases = {
      {12, 12, {{1, 1}}},
      {8, 12, {{1, 1}, {0, 1}}},
      {15, 15, {{1, 1}, {2, 1}, {1, 2}}},
      {0, 0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.y);
    t.world.ClearMap();
    // The grain of the case before has woken zones, and so has clearing it, so they need a few
    // ticks to fall asleep again before the next placement can be judged.
    t.Tick(3);
    ASSERT_TRUE(t.AllAsleep());
    t.world.CreateGrain(c.x, c.y, Sand, false, GrainType::Pinned);
    for (int zy = 0; zy < 8; ++zy) {
      for (int zx = 0; zx < 8; ++zx) {
        bool expected = std::find(c.awake.begin(), c.awake.end(), std::pair{zx, zy}) != c.awake.end();
        EXPECT_EQ(!SandNeighbourhood(t.world).Zone(zx, zy).Sleeping(), expected) << zx << "," << zy;
      }
    }
  }
}

TEST(SandWorldZones, SettledPileSleepsAndClearMapWakesWhatHeldGrains) {
  TestWorld t(64, 64);
  for (int x = 20; x < 30; ++x) t.Put(x, 40);
  t.Tick(120);
  EXPECT_TRUE(t.AllAsleep());
  EXPECT_EQ(t.CountGrains(), 10);
  t.world.ClearMap();
  EXPECT_EQ(t.CountGrains(), 0);
  // Zone (2, 0) covers x = 16 to 23 on the floor, where part of the fallen row lay. It wakes and
  // is marked dirty so that the emptied cells get repainted. Zone (7, 7) held no grain and stays
  // asleep.
  EXPECT_FALSE(SandNeighbourhood(t.world).Zone(2, 0).Sleeping());
  EXPECT_TRUE(SandNeighbourhood(t.world).Zone(2, 0).Dirty());
  EXPECT_TRUE(SandNeighbourhood(t.world).Zone(7, 7).Sleeping());
}

// The zone scan skips cells that were empty when it reached their row; a grain that lands in one
// of them before the scan gets there must still have its turn when it has not had it yet.
// Row 2 of a zone is scanned left to right; rows 0 and 1 are static floor.
TEST(SandWorldZoneScan, LavaBornAheadOfTheScanUpdatesInTheSameTick) {
  // Sand thrown to the right jumps over the lava; the lava burns it (its first draw of the tick
  // above 0.75), and the newborn lava lands in a cell that was empty when the row was read.
  for (uint64_t seed = 1; seed < 200; ++seed) {
    TestWorld t(64, 32, seed);
    t.Draw({"SSSSSSSS", "SSSSSSSS"});
    t.Put(3, 2, GrainType::Lava);
    t.Put(2, 2)->SetVelocity(2.0F, 0.0F);
    // This is a copy, so drawing from it leaves the world's own generator alone. It is taken after
    // the scene is set, just before the tick, so its next value is the first draw of that tick.
    SandRandom draws = SandNeighbourhood(t.world).Random();
    if (draws.NextDouble() <= 0.75) continue;
    t.Tick();
    std::vector<const Grain*> lava;
    // Rows 0 and 1 are the floor. The newborn lava may have been thrown, so all cells above are
    // searched.
    for (int x = 0; x < 64; ++x)
      for (int y = 2; y < 32; ++y)
        if (const Grain* g = t.At(x, y); g != nullptr && g->IsLava()) lava.push_back(g);
    ASSERT_EQ(lava.size(), 2U) << "seed " << seed << ": the sand was burnt";
    // Both the old lava and the newborn must carry the stamp of this tick. A scan that trusted its
    // first reading of the row would pass over the newborn and leave its stamp behind.
    for (const Grain* g : lava)
      EXPECT_EQ(g->LastUpdateTick(), SandNeighbourhood(t.world).CurrentTick()) << "seed " << seed;
    return;
  }
  // Without this the test would pass without checking anything if no seed fitted.
  FAIL() << "no seed burns on the first draw";
}

TEST(SandWorldZoneScan, AcidThrownAlongARowEatsAgainWhereItLands) {
  // Acid eats the cell below on each visit of its cell with a draw above 0.5. Thrown three cells
  // to the right, it is visited where it started (first draw: no bite) and where it landed
  // (second draw: a bite).
  for (uint64_t seed = 1; seed < 200; ++seed) {
    TestWorld t(64, 32, seed);
    t.Draw({"SSSSSSSS", "SSSSSSSS"});
    SandRandom draws = SandNeighbourhood(t.world).Random();
    // The order matters: the second number is drawn only when the first is 0.5 or less, just as
    // the acid uses them up, one at each visit.
    if (draws.NextDouble() > 0.5 || draws.NextDouble() <= 0.5) continue;
    t.Put(2, 2, GrainType::Acid)->SetVelocity(3.0F, 0.0F);
    t.Tick();
    // From x = 2 with a speed of 3 the acid lands at (5, 2). Its bite there removes the floor
    // grain at (5, 1) and the acid moves down into that place, leaving (5, 2) free.
    EXPECT_FALSE(t.Taken(5, 2)) << "seed " << seed;
    ASSERT_TRUE(t.Taken(5, 1));
    EXPECT_TRUE(t.At(5, 1)->IsAcid()) << "seed " << seed;
    return;
  }
  FAIL() << "no seed draws no bite, then a bite";
}

TEST(SandWorldTicks, FirstTickOfANewWorldMovesNothing) {
  SandRenderer renderer;
  SandWorldPro world;
  world.SetWorldSize(16, 16);
  world.SetRenderer(&renderer);
  world.CreateWorld(true);
  world.CreateGrain(5, 10, Sand, false, GrainType::Normal);
  // TestWorld runs this idle tick in its constructor; here the world is built by hand so that it
  // can be seen.
  world.Tick();
  EXPECT_TRUE(world.GetCell(5, 10)->Taken());
  world.Tick();
  EXPECT_FALSE(world.GetCell(5, 10)->Taken());
  EXPECT_TRUE(world.GetCell(5, 9)->Taken());
  // The clock counts the idle tick too: two ticks of 0.017 seconds each.
  EXPECT_FLOAT_EQ(world.ThreadTimer(), 0.034F);
}

// One call pauses both ways of running; a lockstep world's frames then tick not.
TEST(SandWorldTicks, APausedLockstepFrameMovesNothingAndResumingPicksUp) {
  TestWorld t;
  // Returns the lowest taken row of column 5, or -1 if the column is empty. With a single grain in
  // the world that is the height of the grain.
  auto height = [&t] {
    for (int y = 0; y < 32; ++y)
      if (t.Taken(5, y)) return y;
    return -1;
  };
  t.world.CreateGrain(5, 20, Sand, false, GrainType::Normal);
  t.world.LockstepFrame();
  uint32_t ticks = t.world.TickCount();
  int fallen = height();
  ASSERT_LT(fallen, 20);
  t.world.SetPaused(true);
  EXPECT_TRUE(t.world.Paused());
  t.world.LockstepFrame();
  EXPECT_EQ(t.world.TickCount(), ticks);
  EXPECT_EQ(height(), fallen) << "the grain stays where the last frame left it";
  t.world.SetPaused(false);
  EXPECT_FALSE(t.world.Paused());
  t.world.LockstepFrame();
  // A lockstep frame runs two ticks here. The count rises by 2 and not 4, so the paused frame is
  // not made up for afterwards.
  EXPECT_EQ(t.world.TickCount(), ticks + 2);
  EXPECT_LT(height(), fallen);
}

// The render pass runs a band of zones ahead of the updates. A grain thrown up past that band
// must still find its landing cell rendered as the tick began: the cell it lands in stays to be
// painted on the next tick, and this tick's quads show that cell empty or not at all.
TEST(SandWorldTicks, AGrainThrownFarUpIsPaintedOnTheNextTick) {
  // The sideways case makes sure the rule also holds when the grain lands in another column than
  // the one it left.
  struct Case {
    const char* name;
    engine::Vector2 velocity;
  };
  for (const Case& c : {Case{"straight up", {0.0F, 20.0F}}, Case{"up and sideways", {6.0F, 20.0F}}}) {
    SCOPED_TRACE(c.name);
    TestWorld t(32, 32);
    Grain* grain = t.Put(4, 0);
    t.Tick(3);
    t.renderer.Paint();
    t.Locked([&] { grain->SetVelocity(c.velocity); });
    t.Tick();
    Cell* landed = grain->Cell();
    // Zones are 32 / 8 = 4 cells high here, so row 12 is the start of the fourth row of zones. A
    // lower landing would not test the case.
    ASSERT_GE(landed->Y(), 12) << "thrown past the band rendered ahead";
    // Both marks must outlive the tick. If either were cleared after the cell had been rendered as
    // empty, the resting grain could stay unpainted.
    EXPECT_TRUE(landed->Dirty());
    EXPECT_TRUE(landed->Zone()->Dirty());
    t.Locked([&] {
      for (const QuadData& quad : t.renderer.Queue()) {
        if (quad.CellX() == landed->X() && quad.CellY() == landed->Y()) {
          EXPECT_TRUE(quad.Empty());
        }
      }
    });
    t.renderer.Paint();
    t.Tick();
    bool painted = false;
    t.Locked([&] {
      for (const QuadData& quad : t.renderer.Queue())
        painted |= quad.CellX() == landed->X() && quad.CellY() == landed->Y() && !quad.Empty();
    });
    EXPECT_TRUE(painted);
  }
}

TEST(SandWorldTicks, SameSeedSameSceneSameResult) {
  // Each call builds a fresh world, so runs share nothing but the scene and the seed.
  auto run = [](uint64_t seed) {
    TestWorld t(64, 64, seed);
    for (int x = 10; x < 50; x += 2) {
      t.Put(x, 50, GrainType::Normal);
      t.Put(x + 1, 55, GrainType::Water);
      // Every other column gets lava and the rest acid: x = 12 divides by 4 and is lava, x = 10
      // does not and is acid. All the mobile kinds thus meet above the pinned row.
      t.Put(x, 60, x % 4 == 0 ? GrainType::Lava : GrainType::Acid);
    }
    for (int x = 5; x < 60; ++x) t.Put(x, 10, GrainType::Pinned);
    t.Tick(200);
    return t.Hash();
  };
  EXPECT_EQ(run(3), run(3));
  // Guards the check above, which would prove little if the seed had no effect on the result.
  EXPECT_NE(run(3), run(4));
}

TEST(SandWorldTicks, GrainsStillMoveAfterHoursOfTicks) {
  // Past about 17,000 simulated seconds a float time stamp can no longer tell one tick from the
  // next; the tick counter keeps grains moving.
  TestWorld t(16, 16);
  // At 0.017 seconds a tick this comes to about 18,700 seconds, past the 17,000 asserted next. The
  // world is empty meanwhile.
  for (int i = 0; i < 1'100'000; ++i) t.world.Tick();
  ASSERT_GT(t.world.ThreadTimer(), 17000.0F);
  t.Put(5, 10);
  t.Tick(3);
  EXPECT_FALSE(t.Taken(5, 10));
  // Together with the free cell this shows that the grain moved and was not lost.
  EXPECT_EQ(t.CountGrains(), 1);
}

TEST(SandWorldTicks, GrainsAreRecycledThroughThePool) {
  TestWorld t;
  for (int round = 0; round < 3; ++round) {
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y) t.Put(x, y);
    t.world.ClearMap();
  }
  // Each round fills all 1024 cells. Clearing must give every grain back to the pool and also
  // leave none parked, that is, removed but not yet free for reuse.
  EXPECT_EQ(SandNeighbourhood(t.world).Pool().LiveCount(), 0U);
  EXPECT_EQ(SandNeighbourhood(t.world).Pool().ParkedCount(), 0U);
}

// Grains keep their colours apart from themselves, at the end of their slab's chunk: a zone of
// 32 x 32 cells spans two chunks of every kind, and recycled slots must take new colours.
TEST(SandWorldPool, EveryGrainKeepsItsOwnColoursAcrossChunksAndReuse) {
  // A side of 256 makes zones of 32 cells. The first 192 columns hold six kinds of 32 columns
  // each, so each kind fills one zone of the bottom row.
  TestWorld t(256, 256);
  const GrainType kinds[] = {GrainType::Pinned, GrainType::Normal, GrainType::Static,
                             GrainType::Acid,   GrainType::Water,  GrainType::Lava};
  // Red and green tell the cell and blue tells the round, so a colour taken from another slot or
  // left from an earlier grain shows up in the comparison.
  auto colorOf = [](int x, int y, int round) {
    return engine::Color{static_cast<float>(x) / 64.0F, static_cast<float>(y) / 64.0F,
                         static_cast<float>(round + 1) / 4.0F, 1.0F};
  };
  for (int round = 0; round < 2; ++round) {
    {
      std::scoped_lock lock(SandWorldPro::syncLock);
      // Every other round empties half the cells first, so the pool hands out freed slots.
      for (int x = 0; x < 192; ++x)
        for (int y = 0; y < 32; ++y)
          if (round == 0 || (x + y) % 2 == 0) t.world.GetCell(x, y)->RemoveGrain();
      // Removed grains are parked at first. They must be released here, or the next grains would
      // get new slots and the reuse would go untested.
      SandNeighbourhood(t.world).Pool().ReleaseParked();
    }
    // In the second round CreateGrain is refused where x + y is odd, since those cells still hold
    // their first grain. The result is ignored on purpose.
    for (int x = 0; x < 192; ++x)
      for (int y = 0; y < 32; ++y) t.world.CreateGrain(x, y, colorOf(x, y, round), true, kinds[x / 32]);
    for (int x = 0; x < 192; ++x) {
      for (int y = 0; y < 32; ++y) {
        Cell* cell = t.world.GetCell(x, y);
        const Grain& grain = *cell->Grain();
        ASSERT_EQ(grain.Type(), kinds[x / 32]);
        // The round in which the grain was made. In round 1, cell (2, 2) was emptied and refilled,
        // so it gives 1, while cell (2, 3) kept its old grain and gives 0.
        int made = round == 0 || (x + y) % 2 == 0 ? round : round - 1;
        // Lava takes a colour of its own; the others keep the one given.
        if (grain.Type() != GrainType::Lava) {
          EXPECT_EQ(grain.Color(), colorOf(x, y, made)) << x << ", " << y;
        }
        if (grain.Type() == GrainType::Water) {
          EXPECT_EQ(static_cast<const Water&>(grain).OriginalColor(), colorOf(x, y, made));
        }
        // The cell's own pixel must match the colour the grain reports, for lava as well.
        EXPECT_EQ(cell->Pixel(), engine::Color32::FromColor(grain.Color())) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace game
