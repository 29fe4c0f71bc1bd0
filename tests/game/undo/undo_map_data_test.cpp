// Map snapshots: what a record keeps, and a restore that rebuilds only the cells that differ.
#include "game/undo/undo_map_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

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
  w.Draw({"ssss", "...w", "...."});

  snapshot.Load();
  EXPECT_EQ(w.Picture(4, 3), (std::vector<std::string>{"....", "sss.", "pppp"}));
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
  Grain* before = w.At(5, 5);
  snapshot.Load();

  Grain* after = w.At(5, 5);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after == before, GetParam().keepsTheGrainThere);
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoMapDataTest, ALoosenedPinnedGrainIsReplacedByAPinnedOne) {
  TestWorld w;
  Grain* pinned = w.Put(3, 3, GrainType::Pinned, Ochre);
  UndoMapData snapshot(w.world);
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
  lava->SetRandomColor();
  snapshot.Load();
  auto* first = static_cast<Lava*>(w.At(4, 4));
  ASSERT_TRUE(first != nullptr && first->IsLava());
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
  EXPECT_EQ(w.CountGrains(), 2);
}

TEST(UndoMapDataTest, RestoreIsExactUnderTheLockWhileTheSimulationThreadRuns) {
  SandRenderer renderer;
  renderer.SetOutputRect({0.0F, 0.0F, 3.2F, 3.2F});
  SandWorldPro world;
  world.SetWorldSize(64, 64);
  world.SetRenderer(&renderer);
  world.CreateWorld();
  engine::Random random(11);
  const GrainType kinds[] = {GrainType::Normal, GrainType::Water, GrainType::Lava, GrainType::Pinned};
  auto pour = [&](int count) {
    for (int i = 0; i < count; ++i)
      world.CreateGrain(random.Range(0, 64), random.Range(10, 64), Blue, true, kinds[random.Range(0, 4)]);
  };
  for (int round = 0; round < 20; ++round) {
    pour(150);
    UndoMapData snapshot(world);
    pour(150);
    std::scoped_lock lock(SandWorldPro::syncLock);
    snapshot.Load();
    int mismatches = 0;
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) {
        Cell* cell = world.GetCell(x, y);
        const UndoCellData& record = snapshot.Record(x, y);
        bool same = cell->Taken() == record.Taken &&
                    (!record.Taken || UndoMapData::GetGrainTypeFromGrain(*cell->Grain()) == record.GrainType);
        mismatches += same ? 0 : 1;
      }
    ASSERT_EQ(mismatches, 0) << "round " << round;
    renderer.Paint();
  }
}

}  // namespace
}  // namespace game
