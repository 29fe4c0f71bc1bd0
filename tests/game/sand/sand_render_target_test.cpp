// The sand world draws into any SandRenderTarget: it needs nothing of the sand view.
#include "game/sand/sand_render_target.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/sand/sand_world_pro.h"

namespace game {
namespace {

// Keeps what the world sends; its display covers 2 x 1 units from the origin.
class RecordingTarget : public SandRenderTarget {
 public:
  void Initialize(SandWorldPro& sandWorld) override { initialized.push_back(&sandWorld); }
  const std::array<engine::Vector2, 4>& OutputWorldCorners() const override { return corners; }
  QuadQueue& Queue() override { return queue; }

  std::vector<SandWorldPro*> initialized;
  std::array<engine::Vector2, 4> corners{engine::Vector2{0, 0}, {0, 1}, {2, 1}, {2, 0}};
  QuadQueue queue;
};

TEST(SandRenderTarget, TheWorldInitialisesItOnceAndQueuesTheCellsThatChange) {
  RecordingTarget target;
  SandWorldPro world;
  world.SetWorldSize(16, 8);
  world.SetRenderer(&target);
  world.CreateWorld(true);
  EXPECT_EQ(target.initialized, std::vector<SandWorldPro*>{&world});
  // Its corners fix the conversions: 16 cells over 2 units.
  EXPECT_EQ(world.WorldToSandPosition({1.0F, 0.5F}), (engine::Vector2Int{8, 4}));

  world.Tick();
  target.queue.Clear();
  ASSERT_TRUE(world.CreateGrain(3, 7, {0.2F, 0.4F, 0.6F, 1.0F}, true, GrainType::Normal));
  world.Tick();
  bool grainQueued = false;
  for (const QuadData& quad : target.queue)
    grainQueued |= !quad.Empty() && quad.Color() == engine::Color32{51, 102, 153, 255};
  EXPECT_TRUE(grainQueued);
}

TEST(SandRenderTarget, AWorldWithoutOneRefusesToStart) {
  SandWorldPro world;
  world.SetWorldSize(16, 8);
  EXPECT_THROW(world.CreateWorld(true), std::logic_error);
}

}  // namespace
}  // namespace game
