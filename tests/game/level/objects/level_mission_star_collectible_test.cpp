/*
 * Checks a star that a tagged cat collects through real physics steps, together with the sound,
 * sparkles and big cat that answer it. The fixture builds the star from its registered template
 * through a container, with a recording big cat and a loopback audio device. A test places a body,
 * calls Step so the trigger reports the overlap, then looks at the star and the recorded effects.
 * The physics layers and the current audio device are global, so the fixture resets them around
 * each test.
 */
#include "game/level/objects/level_mission_star_collectible.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/big_cat_presenter.h"
#include "game/level/objects/tags.h"
#include "game/services/sounds_manager.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the arguments of each request to show the big cat and reports success, so a test can check
// face, side and force with nothing drawn. Requests to hide are ignored.
class RecordingBigCat : public BigCatPresenter {
 public:
  bool TryToShow(CatFace::FaceType faceType, int side, bool force) override {
    calls.emplace_back(faceType, side, force);
    return true;
  }
  void Hide(bool, float) override {}
  std::vector<std::tuple<CatFace::FaceType, int, bool>> calls;
};

struct StarCollectibleTest : ::testing::Test {
  StarCollectibleTest() { engine::PhysicsLayers::Reset(); }
  // The scene is emptied by hand first, while everything its objects were given still exists.
  // Members are destroyed in reverse order, so bigCat and world would otherwise go before the
  // scene that uses them.
  ~StarCollectibleTest() override {
    scene.Clear();
    engine::AudioDevice::SetCurrent(nullptr);
    engine::PhysicsLayers::Reset();
  }

  engine::AudioDevice device{engine::LoopbackOutput{}};
  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  RecordingBigCat bigCat;
  SoundsManager* sounds = nullptr;
  LevelMissionStarCollectible* star = nullptr;

  void SetUp() override {
    engine::AudioDevice::SetCurrent(&device);
    sounds = &scene.CreateObject("Sounds").AddComponent<SoundsManager>();
    SoundsManager::Clips clips;
    // 44100 mono samples at 44100 Hz last one second, far longer than the few physics steps of a
    // test, so a one-shot is still playing when it is counted.
    clips.star = engine::AudioClip::FromSamples("star", std::vector<float>(44100, 0.1F), 1, 44100);
    sounds->SetClips(clips);

    engine::Container container;
    container.BindInstance(*sounds);
    container.BindInstance<GameSounds>(*sounds);
    // Bound under the base type, because code that asks for a BigCatPresenter would not find it
    // under RecordingBigCat.
    container.BindInstance<BigCatPresenter>(bigCat);
    engine::Templates templates;
    LevelMissionStarCollectible::RegisterTemplate(templates);
    star = container.Instantiate(templates, "Star", scene).GetComponent<LevelMissionStarCollectible>();
    ASSERT_NE(star, nullptr);
    // One frame lets the new objects start before a test steps the physics.
    scene.RunFrame(1.0 / 30.0);
  }

  engine::GameObject& Graphics() const { return *star->gameObject().FindChild("Graphics"); }
  engine::ParticleSystem& Particles() const {
    return *star->gameObject().FindChild("Particles")->GetComponent<engine::ParticleSystem>();
  }

  // A body resting where it is put, reported after the next physics step.
  engine::GameObject& Body(engine::Vector2 position, const std::string& tag) {
    engine::GameObject& body = scene.CreateObject(tag);
    body.SetTag(tag);
    body.transform().SetLocalPosition(position);
    body.AddComponent<engine::CircleCollider2D>().SetRadius(0.3F);
    body.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0F);
    return body;
  }
  // Only the physics advances, with no scene frame; that is enough for the star to learn of an
  // overlap.
  void Step() { world.Step(engine::Time::FixedDeltaTime); }
};

TEST_F(StarCollectibleTest, BuiltWithItsPictureSparklesAndTrigger) {
  auto* renderer = Graphics().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->GetSprite(), nullptr) << "star.png from the art build";
  EXPECT_NEAR(renderer->Size().x, LevelMissionStarCollectible::StarSize, 1e-4F);
  auto* trigger = star->gameObject().GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger());
  EXPECT_FALSE(star->Collected());
}

TEST_F(StarCollectibleTest, TheCatCollectsItOnce) {
  engine::GameObject& cat = Body({0.1F, 0.0F}, Tags::GoalTarget);
  Step();
  ASSERT_TRUE(star->Collected());
  EXPECT_FALSE(Graphics().ActiveSelf());
  EXPECT_TRUE(star->gameObject().ActiveSelf()) << "the object stays for undo";
  EXPECT_EQ(Particles().AliveCount(), 30U);
  EXPECT_EQ(sounds->OneShotSource().OneShotsPlaying(), 1);
  // The cat stands at x = 0.1, to the right of the star, so the big cat is asked for on side -1
  // and without force.
  EXPECT_THAT(bigCat.calls, ElementsAre(std::tuple(CatFace::FaceType::Happy, -1, false)));

  // Leaving and coming back gives nothing more.
  cat.transform().SetLocalPosition({5.0F, 0.0F});
  Step();
  cat.transform().SetLocalPosition({0.0F, 0.0F});
  Step();
  EXPECT_EQ(bigCat.calls.size(), 1U);
  EXPECT_EQ(sounds->OneShotSource().OneShotsPlaying(), 1);
}

TEST_F(StarCollectibleTest, TheBigCatComesInFromTheSideAwayFromTheCat) {
  struct Case {
    float catX;
    int side;
  };
  // A cat on the left or dead centre gives side 1, one on the right gives -1. The 0.0 case settles
  // which way the tie goes.
  for (Case c : {Case{-0.2F, 1}, Case{0.0F, 1}, Case{0.2F, -1}}) {
    SCOPED_TRACE(c.catX);
    // One star serves all the cases, so it is restored and the calls are cleared each time. The
    // frame run after Destroy lets the old cat go, so it can't overlap the star in the next case.
    star->Restore();
    bigCat.calls.clear();
    engine::GameObject& cat = Body({c.catX, 0.0F}, Tags::GoalTarget);
    Step();
    ASSERT_EQ(bigCat.calls.size(), 1U);
    EXPECT_EQ(std::get<1>(bigCat.calls[0]), c.side);
    scene.Destroy(cat);
    scene.RunFrame(1.0 / 30.0);
  }
}

TEST_F(StarCollectibleTest, OnlyTheTargetCollects) {
  // The crate lies right on the star, so only its tag keeps it from collecting.
  Body({0.0F, 0.0F}, "Crate");
  Step();
  EXPECT_FALSE(star->Collected());
  EXPECT_TRUE(Graphics().ActiveSelf());
  EXPECT_THAT(bigCat.calls, IsEmpty());
  EXPECT_EQ(Particles().AliveCount(), 0U);
}

TEST_F(StarCollectibleTest, RestoreBringsItBackCollectable) {
  engine::GameObject& cat = Body({0.0F, 0.0F}, Tags::GoalTarget);
  Step();
  ASSERT_TRUE(star->Collected());
  star->Restore();
  EXPECT_FALSE(star->Collected());
  EXPECT_TRUE(Graphics().ActiveSelf());
  // The cat is still inside when the star is restored. It is moved out for one step and then back,
  // so that the trigger sees a new entry.
  cat.transform().SetLocalPosition({5.0F, 0.0F});
  Step();
  cat.transform().SetLocalPosition({0.0F, 0.0F});
  Step();
  EXPECT_TRUE(star->Collected());
}

TEST_F(StarCollectibleTest, DestroyedByAToolItHidesButIsNotCollected) {
  // This hides the graphics just as collecting does, but Collected stays false, which is how the
  // two can be told apart.
  star->Destroy();
  EXPECT_FALSE(Graphics().ActiveSelf());
  EXPECT_FALSE(star->Collected());
  EXPECT_TRUE(star->gameObject().ActiveSelf());
}

// Build is called directly, with no container, so the star has neither sounds nor a big cat and
// must collect all the same. The fixture is not used here, so the test resets the physics layers
// itself.
TEST(StarCollectibleAloneTest, WithoutServicesItStillCollects) {
  engine::PhysicsLayers::Reset();
  engine::Scene scene;
  engine::PhysicsWorld world(scene);
  engine::GameObject& object = scene.CreateObject("Star");
  LevelMissionStarCollectible& star = LevelMissionStarCollectible::Build(object);
  engine::GameObject& cat = scene.CreateObject("Cat");
  cat.SetTag(Tags::GoalTarget);
  cat.AddComponent<engine::CircleCollider2D>();
  cat.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0F);
  world.Step(engine::Time::FixedDeltaTime);
  EXPECT_TRUE(star.Collected());
}

}  // namespace
}  // namespace game
