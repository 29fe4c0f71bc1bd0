#include "game/level/objects/cat_limb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
namespace {

// Angles compared on the circle.
::testing::AssertionResult SameAngle(float a, float b) {
  float d = std::remainder(a - b, 360.0F);
  if (std::abs(d) < 0.01F) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d;
}

TEST(CatLimbTest, BlendsRotationsAsQuaternionsTheShortWayRound) {
  struct Case {
    float from, to, t, expected;
  };
  const Case cases[] = {
      {0.0F, 90.0F, 0.0F, 0.0F},        // the start
      {0.0F, 90.0F, 0.5F, 45.0F},       // halfway agrees with a plain lerp
      {0.0F, 90.0F, 1.0F, 90.0F},       // the end
      {0.0F, 90.0F, 3.0F, 90.0F},       // factors past 1 stop at the target
      {0.0F, 90.0F, -1.0F, 0.0F},       // and below 0 at the start
      {0.0F, 90.0F, 0.25F, 21.5982F},   // a plain lerp would give 22.5
      {0.0F, 160.0F, 0.25F, 34.4790F},  // and 40 here
      {170.0F, -170.0F, 0.5F, 180.0F},  // across 180, not back through 0
      {-30.0F, 330.0F, 0.5F, -30.0F},   // the same rotation
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " at " << c.t);
    EXPECT_TRUE(SameAngle(CatLimb::NlerpZ(c.from, c.to, c.t), c.expected));
  }
}

TEST(CatLimbTest, MotionPicksAQuadrantClockwiseFromUp) {
  const std::vector<float> remap{11.0F, 22.0F, 33.0F, 44.0F};
  struct Case {
    float vx, vy;
    int quadrant;
  };
  for (const Case& c :
       {Case{0.0F, 1.0F, 0}, Case{1.0F, 1.0F, 0}, Case{1.0F, 0.0F, 1}, Case{1.0F, -1.0F, 1}, Case{0.0F, -1.0F, 2},
        Case{-1.0F, -1.0F, 2}, Case{-1.0F, 0.0F, 3}, Case{-1.0F, 1.0F, 3}, Case{-1e-7F, 1.0F, 4}}) {
    // Just left of up rounds to 360 degrees: a fifth quadrant, which no remap covers.
    SCOPED_TRACE(::testing::Message() << c.vx << ", " << c.vy);
    EXPECT_EQ(CatLimb::RotationForVelocity(c.vx, c.vy, remap),
              c.quadrant <= 3 ? remap[static_cast<size_t>(c.quadrant)] : c.quadrant * 90.0F);
    EXPECT_EQ(CatLimb::RotationForVelocity(c.vx, c.vy, {}), c.quadrant * 90.0F);
    EXPECT_EQ(CatLimb::RotationForVelocity(c.vx, c.vy, {1.0F, 2.0F, 3.0F}), c.quadrant * 90.0F)
        << "a remap is used only with exactly four entries";
  }
}

struct CatLimbSceneTest : ::testing::Test {
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};  // never stepped: velocities stay as set
  engine::GameObject* cat = nullptr;
  engine::Rigidbody2D* body = nullptr;
  CatLimb* limb = nullptr;

  void SetUp() override {
    cat = &scene.CreateObject("Cat");
    body = &cat->AddComponent<engine::Rigidbody2D>();
    limb = &cat->CreateChild("Tail").AddComponent<CatLimb>();
  }
  void Configure(CatLimb::Settings settings) {
    settings.rigidbody = body;
    limb->Configure(settings);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame(0.25);
  }
};

TEST_F(CatLimbSceneTest, AtRestItCyclesThroughTheIdlePosesAtTheInterval) {
  Configure({nullptr, 8.0F, 2.0F, {10.0F, 20.0F, 30.0F}, 0.5F, {}, false});
  Frames(1);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 0.0F);
  Frames(1);
  // The index moves on before it is read, so the first pose shown is the second entry.
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 20.0F);
  EXPECT_FLOAT_EQ(limb->TargetSpeed(), 2.0F);
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 30.0F);
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 10.0F);
  EXPECT_EQ(limb->IdleStateIndex(), 0);
  // Each frame blends by speed x frame time (here 2 x 0.25) towards the target.
  float before = limb->transform().LocalRotation();
  Frames(1);
  EXPECT_TRUE(SameAngle(limb->transform().LocalRotation(), CatLimb::NlerpZ(before, 10.0F, 0.5F)));
}

TEST_F(CatLimbSceneTest, MovingItSwingsToTheRemappedPoseAndFlipsWhenAllowed) {
  Configure({nullptr, 3.0F, 1.0F, {5.0F}, 0.5F, {100.0F, 110.0F, 120.0F, 130.0F}, true});
  body->SetVelocity({1.0F, 1.0F});
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 100.0F);
  EXPECT_FLOAT_EQ(limb->TargetSpeed(), 3.0F);
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 120.0F) << "the opposite direction on every other choice";
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 100.0F);
  // Slower than 0.15 counts as resting.
  body->SetVelocity({0.1F, 0.1F});
  Frames(2);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 5.0F);
  EXPECT_FLOAT_EQ(limb->TargetSpeed(), 1.0F);
}

TEST_F(CatLimbSceneTest, StandsStillWhileTimeIsStoppedAndBlendsFromTheWorldRotation) {
  Configure({nullptr, 8.0F, 1.0F, {40.0F}, 0.5F, {}, false});
  cat->transform().SetLocalRotation(30.0F);
  scene.time().timeScale = 0.0F;
  Frames(4);
  EXPECT_FLOAT_EQ(limb->transform().LocalRotation(), 0.0F);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 0.0F);
  scene.time().timeScale = 1.0F;
  // With no target speed yet the blend stays at its start: the world rotation, set locally.
  Frames(1);
  EXPECT_TRUE(SameAngle(limb->transform().LocalRotation(), 30.0F));
}

TEST_F(CatLimbSceneTest, WithoutABodyOrIdlePosesItRestsWhereItIs) {
  limb->Configure({nullptr, 8.0F, 5.0F, {}, 0.5F, {}, false});
  limb->transform().SetLocalRotation(0.0F);
  Frames(8);
  EXPECT_FLOAT_EQ(limb->TargetRotation(), 0.0F);
  EXPECT_FLOAT_EQ(limb->TargetSpeed(), 5.0F);
  EXPECT_FLOAT_EQ(limb->transform().LocalRotation(), 0.0F);
}

}  // namespace
}  // namespace game
