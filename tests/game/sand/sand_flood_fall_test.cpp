/*
 * Draws small pinned islands as text, disturbs a cell and checks whether the flood search releases
 * the rest or finds an anchor on the border. The search can be started directly with a list of
 * cells, or through the lava drop queue, which gathers cells and starts it from the world's tick
 * once its timer has run for a second. FloodFillId shows whether a search ran at all, as it stays
 * the same when there is nothing to search.
 */
#include "game/sand/sand_flood_fall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sand/lava_drop_helper.h"
#include "game/sand/sand_neighbourhood.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Counts grains that have the Pinned type and still carry the pinned flag, which leaves out the
// Static supports in the drawings.
int CountPinned(TestWorld& t) {
  int count = 0;
  for (int y = 0; y < t.world.WorldHeight(); ++y)
    for (int x = 0; x < t.world.WorldWidth(); ++x)
      if (Cell* c = t.world.GetCell(x, y); c->Taken() && c->Type() == GrainType::Pinned && c->Grain()->IsPinned())
        ++count;
  return count;
}

struct IslandCase {
  const char* name;
  std::vector<std::string> rows;  // the last row is y = 0; x = 0 is the left border
  bool released;
};

// Row 1 already counts as border, for pinned cells and for Static ones under them, while a support
// on row 2 holds nothing.
TEST(SandFloodFall, IslandsFallUnlessAnchoredOnTheBorder) {
  const std::vector<IslandCase> cases = {
      {"floating", {"......", "..ppp.", "..ppp.", "......", "......", "......"}, true},
      {"on row 1", {"......", "......", "..ppp.", "..ppp.", "...p..", "......"}, false},
      {"on row 0", {"......", "......", "..ppp.", "..ppp.", "...p..", "...p.."}, false},
      {"on row 2 only", {"......", "..ppp.", "..ppp.", "...p..", "......", "......"}, true},
      {"on interior static", {"......", "..ppp.", "..ppp.", "..SSS.", "......", "......"}, true},
      {"on border static", {"......", "......", "..ppp.", "..ppp.", "...S..", "......"}, false},
      {"to the left border", {"......", "......", "ppppp.", "..ppp.", "......", "......"}, false},
  };
  for (const IslandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    t.Draw(c.rows);
    int before = CountPinned(t);
    std::vector<Cell*> disturbed = {t.world.GetCell(3, 3)};
    t.Locked([&] { SandNeighbourhood(t.world).FloodFall().StartFloodFall(disturbed); });
    EXPECT_FALSE(t.At(3, 3)->IsPinned()) << "the disturbed cell is always loosened";
    // A held island loses only the disturbed cell. The one on row 1 has 3 + 3 + 1 = 7 pinned
    // grains and keeps 6.
    EXPECT_EQ(CountPinned(t), c.released ? 0 : before - 1);
  }
}

TEST(SandFloodFall, ReleasedIslandCollapsesOnTheNextTicks) {
  TestWorld t;
  t.Draw({"..ppp.", "..ppp.", "......", "......", "......", "......"});
  std::vector<Cell*> disturbed = {t.world.GetCell(2, 5)};
  t.Locked([&] { SandNeighbourhood(t.world).FloodFall().StartFloodFall(disturbed); });
  t.Tick(20);
  EXPECT_FALSE(t.Taken(3, 5));
  EXPECT_TRUE(t.Taken(3, 0));
  EXPECT_EQ(t.CountGrains(), 6);
}

TEST(SandFloodFall, WithoutPinnedGrainsNothingHappens) {
  TestWorld t;
  t.Draw({"..sss.", "..ppp.", "......"});
  // Sand, an empty cell and a null entry: none of them is pinned, so the list is accepted but
  // starts no search.
  std::vector<Cell*> cells = {t.world.GetCell(3, 2), t.world.GetCell(0, 0), nullptr};
  t.Locked([&] { SandNeighbourhood(t.world).FloodFall().StartFloodFall(cells); });
  EXPECT_EQ(SandNeighbourhood(t.world).FloodFall().FloodFillId(), 0U);
  EXPECT_EQ(CountPinned(t), 3);
}

TEST(SandFloodFall, HorizontalStartCellsComeFirstMostRecentFirst) {
  TestWorld t;
  t.Draw({"..p..", ".ppp.", "..p..", "....."});
  std::vector<Cell*> cells = {t.world.GetCell(2, 2)};
  t.Locked([&] { SandNeighbourhood(t.world).FloodFall().StartFloodFall(cells); });
  // The centre of the plus is disturbed, and its four pinned neighbours become the starts: left
  // and right ahead of up and down.
  const auto& starts = SandNeighbourhood(t.world).FloodFall().StartCells();
  ASSERT_EQ(starts.size(), 4U);
  EXPECT_EQ(starts[0], t.world.GetCell(1, 2));
  EXPECT_EQ(starts[1], t.world.GetCell(3, 2));
  EXPECT_EQ(starts[2], t.world.GetCell(2, 3));
  EXPECT_EQ(starts[3], t.world.GetCell(2, 1));
}

TEST(LavaDropHelper, RunsAtMostAboutOnceASecond) {
  TestWorld t;
  t.Draw({"..ppp.", "......", "......", "......", "......"});
  LavaDropHelper& drops = t.world.LavaDropHelper();
  drops.Clear();
  drops.AddCellForCheck(t.world.GetCell(3, 4));
  drops.AddCellForCheck(t.world.GetCell(3, 4));
  drops.AddCellForCheck(nullptr);
  // The repeated cell and the null are both dropped, which leaves one entry.
  EXPECT_EQ(drops.DropList().size(), 1U);
  int ticks = 0;
  // The limit of 100 keeps the loop from running forever if the queue is never flushed.
  while (!drops.DropList().empty() && ticks < 100) {
    t.Tick();
    ++ticks;
  }
  // 58 ticks add up to 0.986 and 59 to 1.003.
  EXPECT_EQ(ticks, 59) << "0.017 added up first reaches 1 after 59 ticks";
  EXPECT_EQ(CountPinned(t), 0);
  EXPECT_FLOAT_EQ(drops.Timer(), 0.0F);
}

TEST(LavaDropHelper, FirstCellAfterAQuietSecondGoesAtTheNextTick) {
  TestWorld t;
  t.Draw({"..ppp.", "......", "......", "......"});
  // 70 ticks add up to 1.19, so the timer is already past 1 when the cell arrives.
  t.Tick(70);
  t.world.LavaDropHelper().AddCellForCheck(t.world.GetCell(3, 3));
  t.Tick();
  EXPECT_TRUE(t.world.LavaDropHelper().DropList().empty());
  EXPECT_EQ(CountPinned(t), 0);
}

TEST(LavaDropHelper, FlushingAnEmptyQueueOnlyResetsTheTimer) {
  TestWorld t;
  t.Tick(10);
  LavaDropHelper& drops = t.world.LavaDropHelper();
  ASSERT_GT(drops.Timer(), 0.0F);
  uint32_t id = SandNeighbourhood(t.world).FloodFall().FloodFillId();
  drops.StartFloodFall();
  EXPECT_FLOAT_EQ(drops.Timer(), 0.0F);
  EXPECT_EQ(SandNeighbourhood(t.world).FloodFall().FloodFillId(), id);
}

}  // namespace
}  // namespace game
