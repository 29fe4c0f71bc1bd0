// The sand world's contracts on syncLock: a debug build stops a caller that does not hold it, and
// the same calls run under the lock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/image.h"
#include "game/sand/lava.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::Sand;
using testing::TestWorld;

// Each call leaves its lock to the test: the calls without it are what the death test is for, so
// the static analysis, which would refuse them, is off for these lambdas.
struct ContractCase {
  const char* name;
  std::function<void(TestWorld&)> call;
};

std::vector<Cell*>& Disc(TestWorld& t) { return t.world.GetCellsInRange(16, 16, 4); }

const std::vector<ContractCase>& ContractCases() {
  static const std::vector<ContractCase> cases = {
      {"NewGrain", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).DropGrain(t.world.NewGrain(GrainType::Normal, Sand, true)); }},
      {"NewGrainOf", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).DropGrain(SandNeighbourhood(t.world).NewGrainOf<Lava>(Sand, int8_t{10})); }},
      {"NewGrainFor",
       [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).DropGrain(SandNeighbourhood(t.world).NewGrainFor<Lava>(*t.world.GetCell(3, 3), Sand, int8_t{10})); }},
      {"RemoveDestructibleGrains", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).RemoveDestructibleGrains(Disc(t)); }},
      {"ThrowGrains", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).ThrowGrains(Disc(t)); }},
      {"StartFloodFall", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { SandNeighbourhood(t.world).FloodFall().StartFloodFall(Disc(t)); }},
      {"RenderQueue", [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS { t.renderer.Queue(); }},
      {"DrawTexture",
       [](TestWorld& t) SANDCAT_NO_THREAD_SAFETY_ANALYSIS {
         SandExtensions extensions;
         extensions.SetSandWorld(&t.world);
         extensions.DrawTexture(engine::Image(2, 2, engine::Color32{255, 255, 255, 255}), 15, 15);
       }},
  };
  return cases;
}

// The calls must not fail for another reason: a heap to work on, and under the lock they run.
TEST(SyncLockContracts, EveryCallRunsUnderTheLock) {
  for (const ContractCase& c : ContractCases()) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    t.Draw({"ssss", "ssss", "ssss"});
    engine::ReentrantLock::Guard lock(SandWorldPro::syncLock);
    c.call(t);
  }
}

TEST(SyncLockContractsDeathTest, ADebugBuildStopsACallWithoutTheLock) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  for (const ContractCase& c : ContractCases()) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    EXPECT_DEATH(c.call(t), "syncLock is not held by this thread");
  }
#endif
}

}  // namespace
}  // namespace game
