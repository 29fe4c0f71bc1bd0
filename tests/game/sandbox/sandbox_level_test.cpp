// The sandbox's pool: a block of water laid in a basin with sloping walls settles into a surface
// row that is only partly full, and the sand's rule takes away water that runs to and fro along one
// row; filled wall to wall, the pool keeps every grain.
#include "game/sandbox/sandbox_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Four columns of water in a basin that widens upwards, on a 32-wide grid (water evaporates after
// more than 16 moves along one row).
const std::vector<std::string> Basin{
    "pp.....wwww.....pp",
    "ppp....wwww....ppp",
    "pppp...wwww...pppp",
    "ppppp..wwww..ppppp",
    "pppppppppppppppppp",
};

int Water(TestWorld& w) {
  int count = 0;
  for (int y = 0; y < w.world.WorldHeight(); ++y)
    for (int x = 0; x < w.world.WorldWidth(); ++x)
      if (Cell* cell = w.world.GetCell(x, y); cell->Taken() && cell->Type() == GrainType::Water) ++count;
  return count;
}

TEST(SandboxLevelTest, ABlockOfWaterInASlopingBasinLosesItsPartFullSurfaceRow) {
  TestWorld w;
  w.Draw(Basin);
  ASSERT_EQ(Water(w), 16);
  w.Tick(600);
  EXPECT_LT(Water(w), 16) << "the rule this pool has to live with";
}

TEST(SandboxLevelTest, APoolFilledWallToWallKeepsEveryGrain) {
  TestWorld w;
  w.Draw(Basin);
  EXPECT_EQ(SandboxLevel::FillPools(w.world), 28);
  EXPECT_EQ(w.Picture(18, 5), (std::vector<std::string>{
                                  "ppwwwwwwwwwwwwwwpp",
                                  "pppwwwwwwwwwwwwppp",
                                  "ppppwwwwwwwwwwpppp",
                                  "pppppwwwwwwwwppppp",
                                  "pppppppppppppppppp",
                              }));
  EXPECT_FALSE(w.Taken(9, 5)) << "nothing above the water's surface";
  w.Tick(600);
  EXPECT_EQ(Water(w), 44);
}

TEST(SandboxLevelTest, AFieldWithoutWaterIsLeftAsItIs) {
  TestWorld w;
  w.Draw({"p......p", "pppppppp"});
  EXPECT_EQ(SandboxLevel::FillPools(w.world), 0);
  EXPECT_EQ(w.CountGrains(), 10);
}

}  // namespace
}  // namespace game
