/*
 * Sends bodies through an entry portal and checks where, how fast and in which direction they come
 * out of the exit. The entry finds its exit in the frame after spawning, so the set-up spawns the
 * exit first. Targets are moved with their speed kept and a sound played; other bodies, and
 * targets once the exit is gone, fly straight on. With no exit from the start, the entry logs an
 * error and removes itself.
 */
#include "game/tools/world/entry_portal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/weak_ref.h"
#include "game/tools/world/exit_portal.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::WorldToolsScene;

struct EntryPortalTest : WorldToolsScene {
  static constexpr engine::Vector2 EntryPosition{2.0F, 2.0F};
  static constexpr engine::Vector2 ExitPosition{6.0F, 3.0F};
  EntryPortal* entry = nullptr;
  ExitPortal* exit = nullptr;

  // The exit's turning part points its right axis down and to the left, so bodies leave it up
  // and to the right at 30 degrees.
  void SetUp() override {
    WorldToolsScene::SetUp();
    exit = &Spawn<ExitPortal>(WorldToolTemplates::ExitPortalTemplate, ExitPosition);
    exit->RotationContainer()->SetLocalRotation(210.0F);
    entry = &Spawn<EntryPortal>(WorldToolTemplates::PortalTemplate, EntryPosition);
    Frame();
    ASSERT_EQ(entry->GetExitPortal(), exit);
  }
  engine::Rigidbody2D& Launch(engine::GameObject& body, engine::Vector2 velocity) {
    auto& rigidbody = *body.GetComponent<engine::Rigidbody2D>();
    // Without gravity the body keeps its launch velocity, so arrival speed and straight-line
    // distances follow directly from it. The body must already have a Rigidbody2D.
    rigidbody.SetGravityScale(0.0F);
    rigidbody.SetVelocity(velocity);
    return rigidbody;
  }
  // Physics steps until the body is near the exit, at most a second's worth.
  bool StepUntilAtExit(const engine::Rigidbody2D& body) {
    for (int i = 0; i < 50; ++i) {
      physics.Steps(1);
      // Checked after each single step, so the loop ends on the step that moved the body, before
      // it travels on; the test can then expect the exit's exact position.
      if (engine::Vector2::Distance(body.Position(), ExitPosition) < 0.5F) return true;
    }
    return false;
  }
};

TEST_F(EntryPortalTest, TheTargetComesOutOfTheExitAtItsSpeedAlongTheExitsAxis) {
  struct Case {
    const char* name;
    engine::Vector2 start;
    engine::Vector2 velocity;
  };
  // Each path leads through the entry at (2, 2) in well under a second; the slowest, from (3, 3)
  // at (-3, -3), gets there in a third of one.
  const Case cases[] = {
      {"fast from the left", {0.5F, 2.0F}, {8.0F, 0.0F}},
      {"falling from above", {2.0F, 3.2F}, {0.0F, -4.0F}},
      {"from the upper right", {3.0F, 3.0F}, {-3.0F, -3.0F}},
  };
  // The direction opposite to the exit's 210 degrees, that is 30. The target launched at (-3, -3)
  // has speed 4.24 and so leaves at about (3.67, 2.12).
  const engine::Vector2 out{std::cos(engine::math::Pi / 6.0F), std::sin(engine::math::Pi / 6.0F)};
  int played = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& target = Target(c.start);
    engine::Rigidbody2D& body = Launch(target, c.velocity);
    ASSERT_TRUE(StepUntilAtExit(body));
    EXPECT_EQ(body.Position(), ExitPosition);
    float speed = c.velocity.Magnitude();
    EXPECT_NEAR(body.Velocity().x, out.x * speed, 1e-4F);
    EXPECT_NEAR(body.Velocity().y, out.y * speed, 1e-4F);
    // Sounds of earlier cases are still playing, so the expected number grows to 3 by the last
    // case.
    EXPECT_EQ(SoundsPlaying(), ++played);
    physics.scene.Destroy(target);
    Frame();
  }
}

TEST_F(EntryPortalTest, OtherBodiesPassThrough) {
  engine::GameObject& crate = physics.Ball({0.5F, 2.0F}, 0.25F, "Crate");
  engine::Rigidbody2D& body = Launch(crate, {8.0F, 0.0F});
  physics.Seconds(0.5F);
  // Half a second at 8 units per second from x = 0.5 ends at 4.5. The tolerance is far smaller
  // than the jump to the exit at x = 6.
  EXPECT_NEAR(body.Position().x, 4.5F, 0.05F) << "straight on through the entry";
  EXPECT_NEAR(body.Position().y, 2.0F, 1e-4F);
  EXPECT_EQ(SoundsPlaying(), 0);
}

TEST_F(EntryPortalTest, WithTheExitGoneTheTargetPassesThrough) {
  // The exit goes after the entry has already found it, so the entry must notice the loss when the
  // target arrives.
  physics.scene.Destroy(exit->gameObject());
  Frame();
  engine::GameObject& target = Target({0.5F, 2.0F});
  engine::Rigidbody2D& body = Launch(target, {8.0F, 0.0F});
  physics.Seconds(0.5F);
  EXPECT_NEAR(body.Position().x, 4.5F, 0.05F);
  EXPECT_EQ(SoundsPlaying(), 0);
}

using EntryPortalWithoutExitTest = WorldToolsScene;

TEST_F(EntryPortalWithoutExitTest, ItSaysSoAndRemovesItself) {
  // Recording must begin before the spawn and the frame, as the error is raised while the portal
  // starts.
  testing::LogLines log;
  engine::WeakRef<engine::GameObject> portal(&Spawn(WorldToolTemplates::PortalTemplate, {2.0F, 2.0F}));
  Frame();
  EXPECT_THAT(log.lines, ElementsAre("error: Exit portal is missing"));
  EXPECT_FALSE(portal);
}

}  // namespace
}  // namespace game
