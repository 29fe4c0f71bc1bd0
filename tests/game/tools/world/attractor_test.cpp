/*
 * Checks how an attractor changes the velocities of sand grains around cell (80, 40), and how
 * often. Tests spawn it from its template, run a frame and report its use, which starts the
 * periodic pulls; one also calls a pull directly. Results are read straight from the grains, which
 * stay in their cells unless a test turns sand ticking on. The last test compares the drawn reach
 * with the pulled one.
 */
#include "game/tools/world/attractor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "engine/render/sprite_renderer.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using testing::WorldToolsScene;

struct AttractorTest : WorldToolsScene {
  // Cell (80, 40).
  static constexpr engine::Vector2 Centre{4.0F, 2.0F};

  Attractor& Place() {
    Attractor& attractor = Spawn<Attractor>(WorldToolTemplates::AttractorTemplate, Centre);
    Frame();
    attractor.OnToolUseSuccess();
    return attractor;
  }
  // Frames among the next `frames` in which the grain at (x, y) was pulled, its velocity
  // cleared before each.
  int FramesWithPull(int x, int y, int frames) {
    // Clearing the velocity before each frame keeps an earlier pull from being counted twice. A
    // grain must lie at (x, y), and not at the centre cell, where the pull is zero and would not
    // be noticed. The lock covers just the reset and is released before the frame runs.
    int pulls = 0;
    for (int i = 0; i < frames; ++i) {
      {
        std::scoped_lock lock(SandWorldPro::syncLock);
        sand.At(x, y)->SetVelocity(0.0F, 0.0F);
      }
      Frame();
      pulls += sand.At(x, y)->Velocity() != engine::Vector2{} ? 1 : 0;
    }
    return pulls;
  }
};

TEST_F(AttractorTest, APullSpeedsTheGrainsOfItsDiscTowardsItAndNoOthers) {
  Block(40, 10, 120, 70);
  Attractor& attractor = Place();
  attractor.Pull();
  // Radius() is the width of the whole disc in world units, hence the half; at 20 cells per unit,
  // a value of 3 would reach 30 cells.
  float reachCells = attractor.Radius() * 20.0F * 0.5F;
  int pulled = 0;
  for (int x = 40; x < 120; ++x) {
    for (int y = 10; y < 70; ++y) {
      // The expected velocity is half the offset to the centre on each axis, so farther grains are
      // pulled harder: the grain at (70, 40) gets (5, 0).
      engine::Vector2 v = sand.At(x, y)->Velocity();
      float distance = std::hypot(static_cast<float>(x - 80), static_cast<float>(y - 40));
      if (distance < reachCells) {
        ++pulled;
        EXPECT_EQ(v, (engine::Vector2{(80 - x) * 0.5F, (40 - y) * 0.5F})) << x << "," << y;
      } else {
        EXPECT_EQ(v, (engine::Vector2{})) << x << "," << y << " lies outside the disc";
      }
    }
  }
  // More than 2000 grains means a reach of about 25 cells, as a disc of that radius covers some
  // 1960 cells. It also keeps the loop from passing with hardly any grain inside the disc.
  EXPECT_GT(pulled, 2000) << "the disc of a " << attractor.Radius() << "-unit reach is pulled";
}

TEST_F(AttractorTest, SandWithinReachRisesTowardsItAndSandBeyondStaysPut) {
  // A layer of sand on a stone floor, the attractor 1.25 units above the layer at cell (80, 40):
  // the layer's top lies within its reach, the floor (32 cells down) does not.
  Floor(9);
  Block(0, 9, Width, 16);
  Place();
  // Pulls just set velocities; the sand must tick for grains to move.
  tickSand = true;
  Frames(30);
  EXPECT_GT(GrainsIn(40, 16, 120, Height), 50) << "grains were lifted off the layer";
  // Columns 0 to 39 and 120 to 159 are at least 40 cells from the centre, so their 40 columns of 7
  // rows must keep all 280 grains.
  EXPECT_EQ(GrainsIn(0, 9, 40, 16), 40 * 7) << "out of reach, the layer is left whole";
  EXPECT_EQ(GrainsIn(120, 9, Width, 16), 40 * 7);
  EXPECT_EQ(GrainsIn(0, 0, Width, 9), Width * 9) << "the stone floor stays";
}

TEST_F(AttractorTest, ItPullsEveryIntervalPlusOneFrameStartingTheFrameAfterPlacement) {
  struct Case {
    float interval;
    int framesPerPull;  // at 30 frames a second
  };
  // The default interval, the template's, and one that leaves no frame to wait.
  for (Case c : {Case{0.1F, 4}, Case{WorldToolTemplates::AttractorInterval, 3}, Case{0.0F, 1}}) {
    // Each case starts with one grain, 5 cells right of the centre and well inside the reach.
    SCOPED_TRACE(c.interval);
    sand.world.ClearMap();
    sand.Put(85, 40);
    Attractor& attractor = Spawn<Attractor>(WorldToolTemplates::AttractorTemplate, Centre);
    attractor.SetAttractInterval(c.interval);
    Frame();
    EXPECT_EQ(FramesWithPull(85, 40, 5), 0) << "idle until placed";
    attractor.OnToolUseSuccess();
    EXPECT_EQ(FramesWithPull(85, 40, 1), 1) << "the first pull comes at the next frame";
    // Counting starts right after a pull, so each pull closes a full wait. An interval of 0.1 s is
    // 3 frames plus one, so 48 frames hold 12 pulls.
    EXPECT_EQ(FramesWithPull(85, 40, 12 * c.framesPerPull), 12);
    // A surviving attractor would pull the next case's grain too and spoil its count.
    physics.scene.Destroy(attractor.gameObject());
    Frame();
  }
}

TEST_F(AttractorTest, TheTemplatePullsTenTimesASecondAndNeverStops) {
  sand.Put(85, 40);
  Attractor& attractor = Place();
  // One pull in 3 frames gives 10 in any 30 consecutive frames, so the count after the pick-up
  // does not depend on where in the wait it begins.
  EXPECT_EQ(FramesWithPull(85, 40, 30), 10);
  attractor.PickUp();  // dragged again
  EXPECT_EQ(FramesWithPull(85, 40, 30), 10);
}

TEST_F(AttractorTest, PlacedItIsGrownToItsReachAndTheDeviceKeepsItsSize) {
  Attractor& attractor = Place();
  EXPECT_EQ(attractor.transform().LocalScale(), (engine::Vector2{attractor.Radius(), attractor.Radius()}));
  engine::GameObject& device = *attractor.gameObject().FindChild("Graphics");
  // The root is scaled by Radius(), so the device's own scale has to cancel it: at a radius of 3
  // it would be a third.
  EXPECT_NEAR(device.transform().LossyScale().x, 1.0F, 1e-5F);
  engine::GameObject& reach = *attractor.gameObject().FindChild("RadiusDisplay");
  auto* display = reach.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(display->GetSprite(), nullptr);
  EXPECT_NEAR(display->Size().x * reach.transform().LossyScale().x, attractor.Radius(), 1e-4F)
      << "the display shows the disc it pulls";
}

}  // namespace
}  // namespace game
