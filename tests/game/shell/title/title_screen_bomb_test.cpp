/*
 * Spawns bombs through the title controller, or builds one by hand, and checks their fuse, blast
 * and marks on a block of pinned terrain. The fixture opens the title on the base scene's
 * container, then disables the controller so that only requested bombs appear. Time moves only
 * through Frames, at a thirtieth of a second each, and the sand ticks only when a test turns
 * tickSand on. Results are read from the grains, the items container and the sound source.
 */
#include "game/shell/title/title_screen_bomb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/log_lines.h"
#include "tests/game/shell/title/title_scene.h"

namespace game {
namespace {

using testing::TitleScene;

struct TitleScreenBombTest : TitleScene {
  TitleScreenController* title = nullptr;

  // The base SetUp must come first, since OpenTitle instantiates from the container it fills. At
  // 20 cells to a unit, the block spans x from -2 to 2 and y from -2 to 0, so its surface lies at
  // y = 0.
  void SetUp() override {
    TitleScene::SetUp();
    testing::LogLines quiet;
    title = &OpenTitle(std::string(SANDCAT_CONTENT_DIR) + "/no_landscape_here.json");
    // Only the bombs a test spawns: the controller's own clock is stopped.
    title->SetEnabled(false);
    // A block of terrain 4 x 2 units under the middle of the field: cells [120, 200) x [40, 80).
    for (int x = 120; x < 200; ++x)
      for (int y = 40; y < 80; ++y) sand.Put(x, y, GrainType::Pinned);
  }
  // The controller adds the new bomb as the last child of its items container, so that child is
  // the one returned. The reference dies with the bomb when it explodes.
  TitleScreenBomb& Spawn() {
    title->SpawnItem();
    engine::GameObject& items = *title->ItemsContainer();
    auto* bomb = items.Child(items.ChildCount() - 1).GetComponent<TitleScreenBomb>();
    EXPECT_NE(bomb, nullptr);
    return *bomb;
  }
};

TEST_F(TitleScreenBombTest, EachFuseIsDrawnBetweenOneAndThreeSeconds) {
  std::vector<float> fuses;
  // No frame runs between spawns, so each value is read before its fuse has burned at all.
  for (int i = 0; i < 40; ++i) fuses.push_back(Spawn().TimeUntilExplosion());
  auto [shortest, longest] = std::minmax_element(fuses.begin(), fuses.end());
  EXPECT_GE(*shortest, TitleScreenBomb::MinFuseTime);
  EXPECT_LE(*longest, TitleScreenBomb::MaxFuseTime);
  EXPECT_GT(*longest - *shortest, 1.0F) << "fuses differ from bomb to bomb";
}

TEST_F(TitleScreenBombTest, ItLandsThenGoesOffWithABangAFlashAndAScorchedCrater) {
  tickSand = true;
  TitleScreenBomb& bomb = Spawn();
  // The bomb destroys itself during the test, so its end is checked through this weak reference;
  // radius and resting place are copied out beforehand.
  engine::WeakRef<engine::GameObject> object(&bomb.gameObject());
  // Dropped on the middle of the block rather than from the sky.
  bomb.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({0.0F, 0.3F});
  float fuse = bomb.TimeUntilExplosion();
  float radius = bomb.ExplosionRadius();
  ASSERT_GT(radius, 1.0F);
  int grainsBefore = sand.CountGrains();
  engine::GameObject& items = *title->ItemsContainer();

  // Stops just short of the bang. A fuse of 2.05 s gives floor(61.5) - 1 = 60 frames, or 2.0 s;
  // the three frames run later reach 2.1 s and pass it.
  int frames = static_cast<int>(std::floor(fuse * 30.0F)) - 1;
  Frames(frames);
  ASSERT_TRUE(object) << "not before its time";
  EXPECT_EQ(BombSoundsPlaying(), 0);
  EXPECT_EQ(sand.CountGrains(), grainsBefore);
  engine::Vector2 restingAt = bomb.transform().Position();
  EXPECT_NEAR(restingAt.y, 0.0F + 0.2F, 0.15F) << "it lies on the sand";
  engine::GameObject* graphics = bomb.gameObject().FindChild("Graphics");
  ASSERT_NE(graphics, nullptr);
  EXPECT_GT(graphics->transform().LocalScale().x, 1.1F) << "it swells just before the bang";

  Frames(3);
  EXPECT_FALSE(object) << "gone once it went off";
  EXPECT_EQ(BombSoundsPlaying(), 1);
  float pitch = sounds->OneShotSource().Pitch();
  EXPECT_GE(pitch, 0.5F);
  EXPECT_LE(pitch, 1.0F);
  EXPECT_LT(sand.CountGrains(), grainsBefore - 200) << "a crater";
  ASSERT_EQ(items.ChildCount(), 1U) << "the flash, where the bomb was";
  engine::Transform& flash = items.Child(0).transform();
  EXPECT_NEAR((flash.Position() - restingAt).Magnitude(), 0.0F, 0.1F);
  EXPECT_FLOAT_EQ(flash.LocalScale().x, radius);
  int scorched = 0;
  for (int x = 130; x < 190; ++x)
    for (int y = 40; y < 80; ++y)
      if (Grain* g = sand.At(x, y); g != nullptr && g->Color().r < testing::Sand.r - 0.1F) ++scorched;
  EXPECT_GT(scorched, 30) << "burn marks around the crater";
}

// The container holds only the sand extensions, so the bomb gets no sounds manager. Explode is
// called directly, with no fuse or frames, and a radius of 1.5 around y = 0.2 reaches well into
// the block.
TEST_F(TitleScreenBombTest, WithoutSoundsItStillExplodes) {
  engine::Container bare;
  bare.BindInstance(extensions);
  auto object = std::make_unique<engine::GameObject>("Bomb");
  object->transform().SetPosition({0.0F, 0.2F});
  object->AddComponent<TitleScreenBomb>().SetExplosionRadius(1.5F);
  engine::GameObject& bomb = bare.Instantiate(std::move(object), scene);
  int before = sand.CountGrains();
  bomb.GetComponent<TitleScreenBomb>()->Explode();
  EXPECT_LT(sand.CountGrains(), before);
  EXPECT_EQ(BombSoundsPlaying(), 0);
}

}  // namespace
}  // namespace game
