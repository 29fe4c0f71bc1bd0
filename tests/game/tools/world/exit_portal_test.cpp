/*
 * Checks where an exit portal sends bodies, how it glides and turns over time, and that a level
 * build makes one by name. The direction cases need no scene: they build a portal on a bare
 * object, turn its rotation container by hand and ask for the translated velocity. The motion
 * cases put the portal into a scene and run frames of a fixed length, then compare its position or
 * exit direction with the value worked out for that moment. The level case looks only at where the
 * built objects stand.
 */
#include "game/tools/world/exit_portal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "game/level/level_builder.h"
#include "game/tools/world/skull_box.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {
namespace {

// The tolerance holds for each axis on its own, not for the distance between the two points.
void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ExitPortalTest, BodiesLeaveAtTheirSpeedAlongTheTurningPartsNegatedRightAxis) {
  struct Case {
    float portalRotation;
    float partRotation;
    // The expected way out is (-1, 0) turned by the sum of both rotations: 90 degrees gives (0,
    // -1), and so does 45 on the portal plus 45 on the part.
    engine::Vector2 direction;
  };
  // The last: the part's world axis counts, the portal's own turn included.
  const Case cases[] = {
      {0.0F, 0.0F, {-1.0F, 0.0F}},  {0.0F, 90.0F, {0.0F, -1.0F}},  {0.0F, 180.0F, {1.0F, 0.0F}},
      {0.0F, -90.0F, {0.0F, 1.0F}}, {45.0F, 45.0F, {0.0F, -1.0F}},
  };
  const engine::Vector2 entering[] = {{3.0F, 4.0F}, {-5.0F, 0.0F}, {0.0F, -2.0F}};
  for (const Case& c : cases) {
    engine::GameObject root("Exit");
    WorldToolTemplates::BuildExitPortal(root);
    root.transform().SetLocalRotation(c.portalRotation);
    auto& portal = *root.GetComponent<ExitPortal>();
    ASSERT_NE(portal.RotationContainer(), nullptr);
    portal.RotationContainer()->SetLocalRotation(c.partRotation);
    for (engine::Vector2 velocity : entering) {
      SCOPED_TRACE(testing::Message() << c.portalRotation << "+" << c.partRotation << " entering " << velocity.x << ","
                                      << velocity.y);
      // Only the speed of the entering body survives, not its heading: (3, 4) has length 5, so
      // with the part at 90 degrees it leaves as (0, -5).
      ExpectNear(portal.TranslateVelocity(velocity), c.direction * velocity.Magnitude());
    }
    // A body at rest has no speed to pass on and must come out at rest.
    ExpectNear(portal.TranslateVelocity({}), {});
  }
}

struct ExitPortalMotionTest : ::testing::Test {
  engine::Scene scene;

  ExitPortal& Add(engine::Vector2 offset, float moveTime, float rotationTime) {
    auto root = std::make_unique<engine::GameObject>("Exit");
    root->transform().SetLocalPosition({1.0F, 1.0F});
    WorldToolTemplates::BuildExitPortal(*root, offset, moveTime, rotationTime);
    return *scene.Add(std::move(root)).GetComponent<ExitPortal>();
  }
  // Frames of 0.05 s, so the times below fall on whole frames.
  void Seconds(float seconds) {
    // Rounded, not truncated: a quotient such as 0.45 / 0.05 may land just below 9 in floats, and
    // a plain cast would then lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05F)); ++i) scene.RunFrame(0.05);
  }
};

TEST_F(ExitPortalMotionTest, ItGlidesToTheMarkerAndBackForeverAndHidesTheMarker) {
  ExitPortal& portal = Add({2.0F, 0.0F}, 1.0F, 0.0F);
  engine::GameObject& marker = portal.MoveTarget()->gameObject();
  scene.RunFrame(0.05);
  EXPECT_FALSE(marker.ActiveSelf());
  // The first frame counts too, so this is 0.5 s, half of the one second trip from x 1 to x 3. The
  // later checks fall at 1 s (far end), 2 s (home again) and 3.5 s (halfway back for the second
  // time).
  Seconds(0.45F);
  ExpectNear(portal.transform().Position(), {2.0F, 1.0F}, 1e-3F);
  Seconds(0.5F);
  ExpectNear(portal.transform().Position(), {3.0F, 1.0F}, 1e-3F);
  Seconds(1.0F);
  ExpectNear(portal.transform().Position(), {1.0F, 1.0F}, 1e-3F);
  Seconds(1.5F);
  ExpectNear(portal.transform().Position(), {2.0F, 1.0F}, 1e-3F);
  EXPECT_FLOAT_EQ(portal.RotationContainer()->LocalRotation(), 0.0F) << "no turning without a time";
}

TEST_F(ExitPortalMotionTest, ItTurnsAFullCircleEveryRotationTimeAndKeepsTurning) {
  ExitPortal& portal = Add({}, 0.0F, 2.0F);
  scene.RunFrame(0.05);
  Seconds(0.5F);
  // One frame plus 0.5 s is 0.55 s of a 2 s turn, which is 99 degrees.
  ExpectNear(portal.ExitDirection(), engine::math::Rotate({-1.0F, 0.0F}, 0.55F / 2.0F * 360.0F), 1e-3F);
  // Two more seconds are one whole turn, so the same direction is expected again.
  Seconds(2.0F);
  ExpectNear(portal.ExitDirection(), engine::math::Rotate({-1.0F, 0.0F}, 0.55F / 2.0F * 360.0F), 1e-3F);
  SCOPED_TRACE("no gliding without a time");
  ExpectNear(portal.transform().Position(), {1.0F, 1.0F});
  EXPECT_FALSE(portal.MoveTarget()->gameObject().ActiveSelf()) << "the marker is hidden in any case";
}

// A level places its exit portal and skull boxes by name; the portal moves as the level says.
TEST(LevelWorldToolsTest, ALevelMakesItsPortalAndSkullBoxesFromTheTemplates) {
  LevelTemplate level;
  level.name = "Portals";
  level.exitPortal = LevelTemplate::ExitPortal{{1.0F, 1.0F}, 0.0F, {2.0F, 0.0F}, 1.0F, 0.0F};
  level.skullBoxes.push_back({{4.0F, 2.0F}});
  // Without registered templates the names cannot be resolved, and the build must throw instead of
  // leaving the objects out.
  EXPECT_THROW(LevelBuilder::Build(level, engine::Templates{}), std::out_of_range);

  engine::Templates templates;
  WorldToolTemplates::Register(templates);
  std::unique_ptr<engine::GameObject> root = LevelBuilder::Build(level, templates);
  auto portals = root->GetComponentsInChildren<ExitPortal>(true);
  auto skulls = root->GetComponentsInChildren<SkullBox>(true);
  ASSERT_EQ(portals.size(), 1U);
  ASSERT_EQ(skulls.size(), 1U);
  ExpectNear(skulls[0]->transform().Position(), {4.0F, 2.0F});
  ExpectNear(portals[0]->transform().Position(), {1.0F, 1.0F});
  // The marker keeps the level's offset as a local position, so it is (2, 0) here although the
  // portal stands at (1, 1).
  ExpectNear(portals[0]->MoveTarget()->LocalPosition(), {2.0F, 0.0F});
}

// The motion a level sets on a portal made from its template is the motion built into it.
TEST_F(ExitPortalMotionTest, MotionSetAfterBuildingGlidesTheSameWay) {
  auto root = std::make_unique<engine::GameObject>("Exit");
  root->transform().SetLocalPosition({1.0F, 1.0F});
  WorldToolTemplates::BuildExitPortal(*root);
  root->GetComponent<ExitPortal>()->SetMotion({2.0F, 0.0F}, 1.0F, 0.0F);
  ExitPortal& portal = *scene.Add(std::move(root)).GetComponent<ExitPortal>();
  // No separate first frame is run here, so ten frames make exactly half the trip.
  Seconds(0.5F);
  ExpectNear(portal.transform().Position(), {2.0F, 1.0F}, 1e-3F);
  Seconds(0.5F);
  ExpectNear(portal.transform().Position(), {3.0F, 1.0F}, 1e-3F);
}

}  // namespace
}  // namespace game
