// Map snapshots: what a record keeps, and a restore that rebuilds only the cells that differ.
#include "game/undo/undo_map_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/sand/lava.h"
#include "game/sand/lava_drop_helper.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

constexpr engine::Color Ochre{0.7F, 0.5F, 0.2F, 1.0F};
constexpr engine::Color Blue{0.2F, 0.4F, 0.9F, 1.0F};

TEST(UndoMapDataTest, RecordsKeepEachGrainsKindFlagsColourAndLavaPower) {
  TestWorld w;
  Grain* sand = w.Put(1, 1, GrainType::Normal, Ochre);
  // The two flags get opposite values, so a record that mixed them up would fail.
  sand->SetFlammable(true);
  sand->SetDestructible(false);
  auto* lava = static_cast<Lava*>(w.Put(2, 1, GrainType::Lava));
  lava->SetBurnPower(7);
  w.Put(3, 1, GrainType::Static);

  UndoMapData snapshot(w.world);
  ASSERT_EQ(snapshot.CellCount(), 32U * 32U);
  const UndoCellData& s = snapshot.Record(1, 1);
  EXPECT_TRUE(s.Taken);
  EXPECT_EQ(s.Color, Ochre);
  EXPECT_EQ(s.GrainType, GrainType::Normal);
  EXPECT_TRUE(s.Flammable);
  EXPECT_FALSE(s.Destructible);
  EXPECT_TRUE(s.Erasable);
  EXPECT_EQ(s.Power, 0);
  EXPECT_EQ(snapshot.Record(2, 1).GrainType, GrainType::Lava);
  EXPECT_EQ(snapshot.Record(2, 1).Power, 7);
  EXPECT_EQ(snapshot.Record(2, 1).Color, lava->Color());
  EXPECT_EQ(snapshot.Record(3, 1).GrainType, GrainType::Static);
  EXPECT_FALSE(snapshot.Record(3, 1).Erasable);

  const UndoCellData& empty = snapshot.Record(4, 1);
  EXPECT_FALSE(empty.Taken);
  EXPECT_EQ(empty.Color, engine::Color::Clear());
  // An empty cell carries the same kind as a pinned grain, so Taken has to be read before the kind
  // means anything.
  EXPECT_EQ(empty.GrainType, GrainType::Pinned);
  EXPECT_FALSE(empty.Flammable || empty.Destructible || empty.Erasable);
  EXPECT_EQ(empty.Power, 0);
}

TEST(UndoMapDataTest, GrainsAreClassifiedByKindThenByTheirPinnedFlag) {
  TestWorld w;
  struct Case {
    GrainType created;
    bool loosen;
    GrainType expected;
  };
  const Case cases[] = {{GrainType::Normal, false, GrainType::Normal}, {GrainType::Pinned, false, GrainType::Pinned},
                        {GrainType::Pinned, true, GrainType::Normal},  {GrainType::Static, false, GrainType::Static},
                        {GrainType::Static, true, GrainType::Static},  {GrainType::Water, false, GrainType::Water},
                        {GrainType::Lava, false, GrainType::Lava},     {GrainType::Acid, false, GrainType::Acid}};
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(x);
    Grain* grain = w.Put(x++, 5, c.created);
    // A velocity loosens a pinned grain, which then counts as Normal. A static grain keeps its
    // kind even so.
    if (c.loosen) grain->SetVelocity(0.0F, -1.0F);
    EXPECT_EQ(UndoMapData::GetGrainTypeFromGrain(*grain), c.expected);
  }
}

TEST(UndoMapDataTest, RestoreEmptiesNewCellsAndLeavesMatchingGrainsMoving) {
  TestWorld w;
  w.Draw({"....", "sss.", "pppp"});
  Grain* moving = w.At(1, 1);
  moving->SetVelocity(2.0F, 3.0F);
  Grain* kept = w.At(0, 0);
  UndoMapData snapshot(w.world);
  // Dots leave cells as they are. This fills the empty row with four sand grains and adds one
  // water grain beside the sand, five grains that the restore has to take away again.
  w.Draw({"ssss", "...w", "...."});

  snapshot.Load();
  EXPECT_EQ(w.Picture(4, 3), (std::vector<std::string>{"....", "sss.", "pppp"}));
  // The very same object, not an equal one: a matching grain is left alone and so keeps the
  // velocity it has now.
  EXPECT_EQ(w.At(1, 1), moving);
  EXPECT_EQ(w.At(1, 1)->Velocity(), (engine::Vector2{2.0F, 3.0F}));
  EXPECT_EQ(w.At(0, 0), kept);
}

TEST(UndoMapDataTest, ASnapshotOfAnEmptyWorldRestoresAnEmptyWorld) {
  TestWorld w;
  UndoMapData snapshot(w.world);
  w.Draw({"swla", "pSsw"});
  snapshot.Load();
  EXPECT_EQ(w.CountGrains(), 0);
}

struct CellChange {
  const char* name;
  std::function<void(TestWorld&, Grain&)> change;  // on the grain recorded at (5, 5)
  // Compares with the grain in the cell just before Load(), not with the one recorded, so a
  // lookalike put in its place counts as kept.
  bool keepsTheGrainThere;
};

class UndoMapDataCell : public ::testing::TestWithParam<CellChange> {};

TEST_P(UndoMapDataCell, IsKeptWhenKindAndColourMatchOtherwiseRebuiltFromTheRecord) {
  TestWorld w;
  Grain* original = w.Put(5, 5, GrainType::Normal, Ochre);
  original->SetFlammable(true);
  original->SetDestructible(false);
  UndoMapData snapshot(w.world);

  GetParam().change(w, *original);
  // Read after the change, since the change may have replaced the original. It is null when the
  // grain has left.
  Grain* before = w.At(5, 5);
  snapshot.Load();

  Grain* after = w.At(5, 5);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after == before, GetParam().keepsTheGrainThere);
  // A kept grain is not touched at all, so changed flags or alpha stay changed and there is
  // nothing further to compare.
  if (GetParam().keepsTheGrainThere) return;
  EXPECT_EQ(UndoMapData::GetGrainTypeFromGrain(*after), GrainType::Normal);
  EXPECT_EQ(after->Color(), Ochre);
  EXPECT_TRUE(after->Flammable());
  EXPECT_FALSE(after->Destructible());
  EXPECT_TRUE(after->Erasable());
}

Grain& Replace(TestWorld& w, GrainType type, engine::Color color) {
  w.world.GetCell(5, 5)->RemoveGrain();
  return *w.Put(5, 5, type, color);
}

// A cell matches when the kind is the same and red, green and blue agree within a small tolerance;
// neither alpha nor the flags break the match. A difference of 1e-4 in green is already too much.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoMapDataCell,
    ::testing::Values(
        CellChange{"Untouched", [](TestWorld&, Grain&) {}, true},
        CellChange{"GrainLeft", [](TestWorld& w, Grain&) { w.world.GetCell(5, 5)->RemoveGrain(); }, false},
        CellChange{"WaterInsteadOfSand", [](TestWorld& w, Grain&) { Replace(w, GrainType::Water, Ochre); }, false},
        CellChange{"AnotherSandGrainOfTheSameColour",
                   [](TestWorld& w, Grain&) { Replace(w, GrainType::Normal, Ochre); }, true},
        CellChange{"ColourWithinTheTolerance",
                   [](TestWorld& w, Grain&) {
                     // The next float above 0.7, about 6e-8 away, is the smallest change of red
                     // there is.
                     Replace(w, GrainType::Normal, {std::nextafter(Ochre.r, 1.0F), Ochre.g, Ochre.b, 1.0F});
                   },
                   true},
        CellChange{"ColourBeyondTheTolerance",
                   [](TestWorld& w, Grain&) {
                     Replace(w, GrainType::Normal, {Ochre.r, Ochre.g + 1e-4F, Ochre.b, 1});
                   },
                   false},
        CellChange{"OnlyAlphaChanged", [](TestWorld&, Grain& g) { g.SetColor(Ochre.WithAlpha(0.5F), false); }, true},
        CellChange{"FlagsChangedButKindAndColourMatch", [](TestWorld&, Grain& g) { g.SetFlammable(false); }, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UndoMapDataTest, ALoosenedPinnedGrainIsReplacedByAPinnedOne) {
  TestWorld w;
  Grain* pinned = w.Put(3, 3, GrainType::Pinned, Ochre);
  UndoMapData snapshot(w.world);
  // The grain now counts as Normal, so it no longer matches its Pinned record although the colour
  // is the same.
  pinned->SetVelocity(0.0F, -1.0F);
  snapshot.Load();
  ASSERT_NE(w.At(3, 3), nullptr);
  EXPECT_NE(w.At(3, 3), pinned);
  EXPECT_TRUE(w.At(3, 3)->IsPinned());
  EXPECT_FALSE(w.At(3, 3)->Erasable());
}

TEST(UndoMapDataTest, CooledLavaComesBackWithItsPowerAndAFreshColourEveryTime) {
  TestWorld w;
  auto* lava = static_cast<Lava*>(w.Put(4, 4, GrainType::Lava));
  lava->SetBurnPower(6);
  lava->SetRandomColor();
  engine::Color recorded = lava->Color();
  UndoMapData snapshot(w.world);

  lava->SetBurnPower(2);
  // The new colour breaks the match with the record, so Load() has to build a new grain.
  lava->SetRandomColor();
  snapshot.Load();
  auto* first = static_cast<Lava*>(w.At(4, 4));
  ASSERT_TRUE(first != nullptr && first->IsLava());
  // The old pointer is only compared here. Its grain has been replaced, so it must not be read any
  // more.
  EXPECT_NE(first, lava);
  EXPECT_EQ(first->BurnPower(), 6);
  EXPECT_NE(first->Color(), recorded);

  snapshot.Load();  // the fresh colour differs from the record again
  ASSERT_NE(w.At(4, 4), nullptr);
  EXPECT_NE(w.At(4, 4), first);
  EXPECT_EQ(static_cast<Lava*>(w.At(4, 4))->BurnPower(), 6);
}

TEST(UndoMapDataTest, RestoreDropsPendingLavaDropChecks) {
  TestWorld w;
  UndoMapData snapshot(w.world);
  // Queued after the snapshot, this check belongs to a state of the map that the restore discards.
  w.world.LavaDropHelper().AddCellForCheck(w.world.GetCell(2, 2));
  snapshot.Load();
  EXPECT_TRUE(w.world.LavaDropHelper().DropList().empty());
}

TEST(UndoMapDataTest, DisposingReleasesTheRecordsAndMakesRestoreANoOp) {
  TestWorld w;
  w.Put(1, 1);
  UndoMapData snapshot(w.world);
  snapshot.Dispose();
  EXPECT_TRUE(snapshot.Disposed());
  EXPECT_EQ(snapshot.CellCount(), 0U);
  w.Put(2, 2);
  snapshot.Load();
  // Both grains are still there. A restore that ran would have emptied (2, 2) and left one.
  EXPECT_EQ(w.CountGrains(), 2);
}

TEST(UndoMapDataTest, RestoreIsExactUnderTheLockWhileTheSimulationThreadRuns) {
  // Declared before the world that points at it, so it is destroyed after the world.
  SandRenderer renderer;
  renderer.SetOutputRect({0.0F, 0.0F, 3.2F, 3.2F});
  SandWorldPro world;
  world.SetWorldSize(64, 64);
  world.SetRenderer(&renderer);
  world.CreateWorld();
  engine::Random random(11);
  const GrainType kinds[] = {GrainType::Normal, GrainType::Water, GrainType::Lava, GrainType::Pinned};
  // The result of CreateGrain is ignored: a refused grain just means a smaller pour. The upper
  // limits are excluded, so Range(0, 4) picks one of the four kinds.
  auto pour = [&](int count) {
    for (int i = 0; i < count; ++i)
      world.CreateGrain(random.Range(0, 64), random.Range(10, 64), Blue, true, kinds[random.Range(0, 4)]);
  };
  for (int round = 0; round < 20; ++round) {
    pour(150);
    UndoMapData snapshot(world);
    pour(150);
    // Held to the end of the round, so the running simulation cannot move a grain between the
    // restore and the comparison.
    std::scoped_lock lock(SandWorldPro::syncLock);
    snapshot.Load();
    int mismatches = 0;
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) {
        Cell* cell = world.GetCell(x, y);
        const UndoCellData& record = snapshot.Record(x, y);
        // An empty cell has no grain to classify, so the kind is compared for taken cells only.
        // Colours are left out, because lava gets a fresh one.
        bool same = cell->Taken() == record.Taken &&
                    (!record.Taken || UndoMapData::GetGrainTypeFromGrain(*cell->Grain()) == record.GrainType);
        mismatches += same ? 0 : 1;
      }
    ASSERT_EQ(mismatches, 0) << "round " << round;
    renderer.Paint();
  }
}

// What a cell holds, as a restore must give it back (a lava grain's colour is drawn afresh).
struct CellState {
  bool taken = false;
  // The defaults describe an empty cell, so two empty cells compare equal.
  GrainType type = GrainType::Pinned;
  engine::Color color;
  bool flammable = false;
  bool destructible = false;
  bool erasable = false;
  int power = 0;
  bool operator==(const CellState&) const = default;
};

CellState StateOf(SandWorldPro& world, int x, int y) {
  const Grain* grain = world.GetCell(x, y)->Grain();
  // An empty cell has no grain; the defaults stand for it.
  if (grain == nullptr) return {};
  GrainType type = UndoMapData::GetGrainTypeFromGrain(*grain);
  bool lava = type == GrainType::Lava;
  // For lava the colour is blanked, as a restore draws a new one, and the burn power is compared
  // instead. Other kinds report a power of 0.
  return {true,
          type,
          lava ? engine::Color{} : grain->Color(),
          grain->Flammable(),
          grain->Destructible(),
          grain->Erasable(),
          lava ? static_cast<const Lava*>(grain)->BurnPower() : 0};
}

std::vector<CellState> MapOf(SandWorldPro& world) {
  std::vector<CellState> cells;
  // Row by row, so cell (x, y) is found at y * width + x; the shape test indexes the list this
  // way.
  for (int y = 0; y < world.WorldHeight(); ++y)
    for (int x = 0; x < world.WorldWidth(); ++x) cells.push_back(StateOf(world, x, y));
  return cells;
}

// Every kind with every flag, scattered by a seeded source over part of the map.
void Scatter(TestWorld& w, uint64_t seed, int count) {
  engine::Random random(seed);
  const GrainType kinds[] = {GrainType::Pinned, GrainType::Normal, GrainType::Static,
                             GrainType::Acid,   GrainType::Water,  GrainType::Lava};
  for (int i = 0; i < count; ++i) {
    int x = random.Range(0, w.world.WorldWidth());
    int y = random.Range(0, w.world.WorldHeight());
    engine::Color color{random.Value(), random.Value(), random.Value(), 1.0F};
    // A refused grain is skipped, so the count gives the number of tries and not of grains.
    if (!w.world.CreateGrain(x, y, color, random.Value() < 0.5F, kinds[random.Range(0, 6)])) continue;
    Grain* grain = w.At(x, y);
    // Random flags make sure that a restore takes them from the record and not from what the kind
    // starts with.
    grain->SetFlammable(random.Value() < 0.5F);
    grain->SetDestructible(random.Value() < 0.5F);
    // The upper limit is excluded, which gives powers from 1 to 10.
    if (grain->IsLava()) static_cast<Lava*>(grain)->SetBurnPower(static_cast<int8_t>(random.Range(1, 11)));
  }
}

// Snapshots are kept in tiles of 16 x 16 records; maps that are no multiple of it, or smaller
// than one tile, must restore exactly as well, after any change. (Worlds come in multiples of 8.)
TEST(UndoMapDataTest, RestoreGivesBackEveryCellOnMapsOfAnyShape) {
  struct Case {
    int width;
    int height;
  };
  // 8 x 8 is smaller than a tile and 16 x 16 is exactly one. The others end in part of a tile: 40
  // cells are two and a half tiles wide, 24 one and a half.
  for (Case c : {Case{8, 8}, Case{16, 16}, Case{24, 8}, Case{40, 32}, Case{64, 24}}) {
    TestWorld w(c.width, c.height, 3);
    Scatter(w, 5, c.width * c.height / 2);
    std::vector<CellState> taken = MapOf(w.world);
    UndoMapData snapshot(w.world);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(snapshot.Record(x, y).Taken, taken[y * c.width + x].taken);
    // Grains taken away, others recoloured (so they no longer match), new ones poured.
    for (int x = 0; x < c.width; x += 3) w.world.GetCell(x, c.height / 2)->RemoveGrain();
    // Recolours every seventh cell that holds a grain, counted along the rows. At a width of 24,
    // number 49 is column 1 of row 2.
    for (int i = 0; i < c.width * c.height; i += 7)
      if (Grain* grain = w.At(i % c.width, i / c.width)) grain->SetColor(Blue, true);
    Scatter(w, 9, c.width * c.height / 3);
    snapshot.Load();
    // Compared as one yes or no, so a failure names the map size and does not print thousands of
    // cells.
    EXPECT_TRUE(MapOf(w.world) == taken) << c.width << " x " << c.height;
  }
}

TEST(UndoMapDataTest, SnapshotsShareTheTilesThatDidNotChange) {
  TestWorld w(64, 64);
  Scatter(w, 5, 64 * 64 / 2);
  // The store is shared by the whole process, so the counts below are taken relative to what it
  // holds already.
  size_t before = UndoTileStore::Shared().LiveTiles();
  UndoMapData first(w.world);
  // 64 / 16 = 4 tiles each way, and the scattered grains leave none of the 16 empty.
  EXPECT_EQ(first.HeldTiles(), 16U);
  EXPECT_EQ(UndoTileStore::Shared().LiveTiles(), before + 16);
  UndoMapData same(w.world);
  EXPECT_EQ(UndoTileStore::Shared().LiveTiles(), before + 16) << "an unchanged map adds nothing";
  std::vector<CellState> original = MapOf(w.world);

  w.world.GetCell(5, 5)->RemoveGrain();
  // Changes one cell, so one tile has new content and the other 15 can still be shared.
  w.Put(5, 5, GrainType::Static, Blue);
  UndoMapData changed(w.world);
  EXPECT_EQ(UndoTileStore::Shared().LiveTiles(), before + 17) << "one changed cell copies one tile";

  // The shared tiles are the first snapshot's too: restoring it is unaffected by the others.
  first.Load();
  EXPECT_TRUE(MapOf(w.world) == original);
  changed.Load();
  // The changed snapshot has its own copy of that tile, so it brings back the blue grain that
  // restoring the first one had just removed.
  EXPECT_EQ(StateOf(w.world, 5, 5).color, Blue);
  same.Dispose();
  changed.Dispose();
  // Disposing the two later snapshots frees the one tile held by the changed one alone; the 16 of
  // the first stay alive.
  EXPECT_EQ(UndoTileStore::Shared().LiveTiles(), before + 16);
}

TEST(UndoMapDataTest, AnEmptyMapHoldsNoTiles) {
  TestWorld w(40, 40);
  UndoMapData snapshot(w.world);
  EXPECT_EQ(snapshot.HeldTiles(), 0U);
  // No tile is held for this corner, yet its record can still be read and says that the cell is
  // empty.
  EXPECT_FALSE(snapshot.Record(39, 39).Taken);
}

// Recreated lava draws its colour from the world's random source: in column order, whatever order
// the other kinds come back in.
TEST(UndoMapDataTest, LavaIsRecreatedColumnByColumn) {
  // Deliberately out of order. Column by column it would be (2, 3), (2, 9), (6, 1), (6, 7), (9,
  // 0).
  const std::pair<int, int> cells[] = {{6, 1}, {2, 9}, {2, 3}, {9, 0}, {6, 7}};
  auto fill = [&](TestWorld& w) {
    for (int x = 0; x < 16; ++x) w.Put(x, 5, GrainType::Static, Ochre);
    for (auto [x, y] : cells) w.Put(x, y, GrainType::Lava);
  };
  TestWorld restored(16, 16, 21);
  fill(restored);
  UndoMapData snapshot(restored.world);
  // Both worlds are filled and cleared in the same way, so that their random sources stand at the
  // same point before the lava is made again.
  restored.world.ClearMap();
  TestWorld expected(16, 16, 21);
  fill(expected);
  expected.world.ClearMap();
  // Same seed, same draws so far; now lava made by hand in column order.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y)
      if (restored.At(x, y) == nullptr && snapshot.Record(x, y).GrainType == GrainType::Lava &&
          snapshot.Record(x, y).Taken)
        expected.Put(x, y, GrainType::Lava);
  // Has to come after the loop, which looks for cells still empty in this world.
  snapshot.Load();
  for (auto [x, y] : cells) {
    ASSERT_NE(restored.At(x, y), nullptr);
    // The colours agree only if both worlds drew them in the same order, so a restore going row by
    // row would fail here.
    EXPECT_EQ(restored.At(x, y)->Color(), expected.At(x, y)->Color()) << x << ", " << y;
  }
}

}  // namespace
}  // namespace game
