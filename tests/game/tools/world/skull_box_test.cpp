/*
 * Checks a skull box that hangs frozen over a crate until it is released, falls, and blows up
 * together with the crate. Each test starts from the same scene, releases the box through its
 * SimulatedWorldObject and runs frames until the box goes inactive, which is how a blast is
 * recognised. The results are read from the sand, the sounds, the recorded big cat calls and the
 * blast object in the scene. The sand does not tick here, so a missing grain is the work of the
 * blast.
 */
#include "game/tools/world/skull_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "game/level/objects/destructible_world_object.h"
#include "game/level/objects/simulated_world_object.h"
#include "tests/game/tools/world/world_tools_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::WorldToolsScene;

struct SkullBoxTest : WorldToolsScene {
  SkullBox* box = nullptr;
  engine::GameObject* crate = nullptr;

  // A skull box hanging over a destructible crate on a stone slab, sand heaped on either side.
  void SetUp() override {
    WorldToolsScene::SetUp();
    physics.Ground({4.0F, 0.5F}, {8.0F, 1.0F}, "Slab");
    crate = &physics.Crate({4.0F, 1.25F}, {0.5F, 0.5F});
    crate->AddComponent<DestructibleWorldObject>();
    // The heaps cover x 2.5 to 3.5 and 4.5 to 5.5, up to y 2. The gap of one unit between them
    // holds the crate and leaves the box a free way down.
    Block(50, 20, 70, 40);
    Block(90, 20, 110, 40);
    box = &Spawn<SkullBox>(WorldToolTemplates::SkullBoxTemplate, {4.0F, 3.0F});
    Frame();
  }
  void Release() { box->gameObject().GetComponent<SimulatedWorldObject>()->StartSimulation(); }
  // Frames until the box is spent, at most two seconds.
  bool FallUntilSpent() {
    for (int i = 0; i < 60; ++i) {
      Frame();
      if (!box->gameObject().ActiveSelf()) return true;
    }
    return false;
  }
};

TEST_F(SkullBoxTest, ItWaitsFrozenUntilTheLevelReleasesIt) {
  Frames(15);
  EXPECT_EQ(box->transform().Position(), (engine::Vector2{4.0F, 3.0F}));
  EXPECT_TRUE(crate->ActiveSelf());
}

TEST_F(SkullBoxTest, LandingOnADestructibleObjectBlowsBothAwayWithoutBurnMarks) {
  // Counted over the whole world, since the blast reaches into both heaps.
  int grains = GrainsIn(0, 0, Width, Height);
  Release();
  ASSERT_TRUE(FallUntilSpent());
  EXPECT_FALSE(crate->ActiveSelf()) << "the crate was destroyed";
  EXPECT_LT(GrainsIn(0, 0, Width, Height), grains - 100) << "the sand beside it was blown away";
  for (int x = 0; x < Width; ++x) {
    for (int y = 0; y < Height; ++y) {
      if (Grain* grain = sand.At(x, y)) {
        // Compared exactly: the heaps were laid in this one colour, so even a slight darkening
        // would show.
        ASSERT_EQ(grain->Color(), testing::Sand) << "no marks at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(SoundsPlaying(), 1);
  EXPECT_THAT(bigCat.calls, ElementsAre(testing::RecordingBigCat::Call{CatFace::FaceType::Sad, -1, true}));
  engine::GameObject* blast = physics.scene.FindRoot("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_NEAR(blast->transform().Position().x, 4.0F, 1e-3F);
  EXPECT_EQ(blast->transform().LocalScale().x, WorldToolTemplates::SkullBoxExplosionRadius);
}

TEST_F(SkullBoxTest, ABiggerBoxMakesABiggerBlast) {
  box->gameObject().transform().SetLocalScale({1.5F, 1.5F});
  Release();
  ASSERT_TRUE(FallUntilSpent());
  engine::GameObject* blast = physics.scene.FindRoot("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->transform().LocalScale().x, WorldToolTemplates::SkullBoxExplosionRadius * 1.5F);
}

TEST_F(SkullBoxTest, HittingAnythingElseDoesNothing) {
  // With the crate gone, the box lands on the slab, which is not destructible.
  crate->SetActive(false);
  Release();
  Frames(60);
  EXPECT_TRUE(box->gameObject().ActiveSelf());
  // The slab's top is at 1.0, and the middle of the box rests 0.29 above it.
  EXPECT_NEAR(box->transform().Position().y, 1.0F + 0.29F, 0.05F) << "resting on the slab";
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_THAT(bigCat.calls, IsEmpty());
}

TEST_F(SkullBoxTest, AnUndoBringsItBackFrozenForTheNextStart) {
  Release();
  ASSERT_TRUE(FallUntilSpent());
  // What undoing the start does: the map step puts the box back, the positions step the crate.
  auto& body = *box->gameObject().GetComponent<engine::Rigidbody2D>();
  // The body is switched off before the box is moved back, so physics does not carry it on from
  // there.
  body.SetSimulated(false);
  box->transform().SetPosition({4.0F, 3.0F});
  box->Restore();
  crate->GetComponent<DestructibleWorldObject>()->Restore();
  Frames(15);
  EXPECT_TRUE(box->gameObject().ActiveSelf());
  EXPECT_FALSE(body.Simulated());
  EXPECT_EQ(box->transform().Position(), (engine::Vector2{4.0F, 3.0F}));

  Release();
  ASSERT_TRUE(FallUntilSpent()) << "it goes off again";
  // One call from the blast before the undo and one from the blast after it.
  EXPECT_EQ(bigCat.calls.size(), 2U);
}

}  // namespace
}  // namespace game
