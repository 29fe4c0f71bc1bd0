/*
 * Checks the built-in templates for the cat, the goal zone and the explosion, first part by part
 * and then working together. The sparkle tests record every sparkle over many frames and judge its
 * path and brightness. The CatAndGoalTest fixture puts a floor, a zone and a frozen cat through a
 * container; starting the simulation lets the cat fall into the zone, which succeeds after three
 * seconds and can be undone. The last test renders the scene and samples pixels of the picture.
 */
#include "game/level/objects/world_object_templates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/cat_effects.h"
#include "game/level/objects/cat_face.h"
#include "game/level/objects/cat_limb.h"
#include "game/level/objects/cat_rig.h"
#include "game/level/objects/effect_fade_out.h"
#include "game/level/objects/goal_zone.h"
#include "game/level/objects/goal_zone_sparkles.h"
#include "game/level/objects/simulated_world_object.h"
#include "game/level/objects/sprite_radial_timer.h"
#include "game/level/objects/tags.h"
#include "game/level/objects/target_object.h"
#include "game/level/undo_action_simulated_objects_positions.h"
#include "game/undo/undo_manager.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

// The cat and the zone are built with this same id, without which the zone would not count the
// cat.
constexpr uint32_t CatId = 3;

TEST(WorldObjectTemplatesTest, TheCatIsATaggedFrozenBodyWithItsFacesAndLimbsWired) {
  engine::GameObject cat("Cat");
  WorldObjectTemplates::BuildCatTarget(cat, CatId);
  EXPECT_TRUE(cat.CompareTag(Tags::GoalTarget));
  EXPECT_EQ(cat.Layer(), engine::PhysicsLayers::NameToLayer("Target"));
  ASSERT_GT(cat.ChildCount(), 0U);
  EXPECT_EQ(cat.Child(0).Name(), "Graphics");
  EXPECT_EQ(cat.GetComponent<TargetObject>()->Id(), CatId);
  auto* body = cat.GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetBodyType(), engine::BodyType::Dynamic);
  EXPECT_FLOAT_EQ(body->Mass(), WorldObjectTemplates::CatMass);
  EXPECT_EQ(cat.GetComponent<SimulatedWorldObject>()->Rigidbody2D(), body);
  auto* box = cat.GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsTrigger());
  // The edge radius widens the box on both sides, so the inner size plus twice the radius has to
  // match the body that is drawn.
  EXPECT_FLOAT_EQ(box->Size().x + 2.0F * box->EdgeRadius(), CatRig::BodySize().x);
  EXPECT_FLOAT_EQ(box->Size().y + 2.0F * box->EdgeRadius(), CatRig::BodySize().y);
  EXPECT_EQ(box->Offset(), CatRig::BodyCenterOffset());

  const auto& faces = cat.GetComponent<CatFace>()->Faces();
  // The size is asserted first because the loop indexes names by the same i. The order matters as
  // well, since each face is checked at its own position.
  ASSERT_EQ(faces.size(), 5U);
  const char* names[] = {"cat_face_normal", "cat_face_angry", "cat_face_shocked", "cat_face_sad", "cat_face_happy"};
  for (size_t i = 0; i < faces.size(); ++i) {
    ASSERT_NE(faces[i], nullptr) << names[i];
    EXPECT_EQ(faces[i]->Name(), names[i]);
  }
  EXPECT_NE(cat.GetComponent<CatEffects>(), nullptr);
  std::vector<std::string> limbs;
  for (CatLimb* limb : cat.GetComponentsInChildren<CatLimb>(true)) limbs.push_back(limb->gameObject().Name());
  EXPECT_EQ(limbs, (std::vector<std::string>{"cat_tail", "cat_arm_left", "cat_arm_right"}));
}

TEST(WorldObjectTemplatesTest, RegistersTheCatTheZoneAndTheExplosion) {
  engine::Templates templates;
  WorldObjectTemplates::Register(templates);
  // The names are expected in alphabetical order, whatever the order of registration.
  EXPECT_EQ(templates.Names(), (std::vector<std::string>{"Cat", "Explosion", "GoalZone"}));
  auto zone = templates.Build("GoalZone");
  auto* trigger = zone->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger());
  EXPECT_EQ(trigger->Size(), WorldObjectTemplates::DefaultGoalZoneSize);
  EXPECT_NE(zone->GetComponentInChildren<SpriteRadialTimer>(true), nullptr);
  auto explosion = templates.Build("Explosion");
  EXPECT_NE(explosion->GetComponent<EffectFadeOut>(), nullptr);
  ASSERT_NE(explosion->GetComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_NE(explosion->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr) << "the art was built";
}

// A level in miniature: a floor, the goal zone standing on it and the cat above, all through a
// container as a level is instantiated.
// The sparkles of a zone built at `at`: each one's world position, size and brightness per frame.
struct SparkleSample {
  // The scale is the local x scale, which equals GoalZoneSparkles::Size times the sparkle's alpha,
  // so it stands for brightness too.
  float x, y, scale;
};
// frames[f][i] is child i of the sparkle group after frame f. The index means the same sparkle in
// every frame, which lets neighbouring frames be compared.
struct SparkleTrack {
  std::vector<std::vector<SparkleSample>> frames;  // brightness is checked as they are taken
};

// Each call builds a zone in a physics scene of its own, so two runs share no objects and can be
// compared. The zone gets no container and no cat, as the sparkles need neither.
SparkleTrack TrackSparkles(engine::Vector2 at, int frames) {
  engine::testing::PhysicsScene physics;
  auto root = std::make_unique<engine::GameObject>("Goal");
  root->transform().SetPosition(at);
  WorldObjectTemplates::BuildGoalZone(*root, 0, {1.6F, 1.2F});
  engine::GameObject& zone = physics.scene.Add(std::move(root));
  engine::GameObject* group = zone.FindChild("Sparkles");
  EXPECT_NE(group, nullptr);
  SparkleTrack track;
  // ASSERT macros can't be used in a function that returns a value, so a missing group is handled
  // by hand. The empty track then fails the caller's check on the number of frames.
  if (group == nullptr) return track;
  auto* sparkles = group->GetComponent<GoalZoneSparkles>();
  EXPECT_NE(sparkles, nullptr);
  for (int f = 0; f < frames; ++f) {
    physics.Frame();
    std::vector<SparkleSample> now;
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      engine::Transform& t = group->Child(i).transform();
      auto* renderer = group->Child(i).GetComponent<engine::SpriteRenderer>();
      EXPECT_NEAR(renderer->GetColor().a * GoalZoneSparkles::Size, t.LocalScale().x, 1e-4F)
          << "a sparkle is as bright as it is big";
      now.push_back({t.Position().x, t.Position().y, t.LocalScale().x});
    }
    track.frames.push_back(std::move(now));
  }
  physics.scene.Clear();
  return track;
}

TEST(GoalZoneSparklesTest, SparklesRiseAndTwinkleThroughTheGlowOverTheBasketAndStartAgain) {
  constexpr engine::Vector2 At{2.0F, 1.0F};
  constexpr int Frames = 300;  // ten seconds, several lives of every sparkle
  SparkleTrack track = TrackSparkles(At, Frames);
  ASSERT_EQ(track.frames.size(), static_cast<size_t>(Frames));
  size_t count = track.frames.front().size();
  ASSERT_GE(count, 3U);
  int rising = 0, restarts = 0;
  float brightest = 0.0F;
  for (int f = 1; f < Frames; ++f)
    for (size_t i = 0; i < count; ++i) {
      SparkleSample before = track.frames[f - 1][i], now = track.frames[f][i];
      // Within the glow: over the basket's width, above its cushion and below the zone's top.
      EXPECT_LE(std::abs(now.x - At.x), 0.8F * 0.8F + 1e-4F);
      // The zone is 1.2 high and centred on At, so its bottom is at 0.4 and its top at 1.6; the
      // cushion takes the lowest 0.3, which leaves y from 0.7 to 1.6. Across, 0.8 of the half
      // width of 0.8 allows 0.64 to either side.
      EXPECT_GE(now.y, At.y - 0.6F + 0.3F);
      EXPECT_LE(now.y, At.y + 0.6F);
      // A sparkle keeps its x for a whole life and takes a new one when it starts again. An
      // unchanged x with a larger y is therefore a rise, and a changed x is a restart.
      if (now.y > before.y + 1e-5F && std::abs(now.x - before.x) < 1e-6F) ++rising;
      if (std::abs(now.x - before.x) > 1e-6F) ++restarts;
      brightest = std::max(brightest, now.scale);
    }
  // With three sparkles this asks for more than 720 rises out of 897 comparisons, leaving room for
  // the restarts. The restart count is a total, so it means three per sparkle on average.
  EXPECT_GT(rising, Frames * static_cast<int>(count) * 8 / 10) << "they drift upwards";
  EXPECT_GE(restarts, static_cast<int>(count) * 3) << "each starts again elsewhere, again and again";
  EXPECT_GT(brightest, GoalZoneSparkles::Size * 0.95F);
  // Never all dark at once: they are spread over their lives.
  for (int f = 0; f < Frames; ++f) {
    // The brightest sparkle of each frame must keep above 0.3 of full size. If all lives began
    // together, every sparkle would fade out in the same frames.
    float lit = 0.0F;
    for (const SparkleSample& s : track.frames[f]) lit = std::max(lit, s.scale);
    EXPECT_GT(lit, GoalZoneSparkles::Size * 0.3F) << "frame " << f;
  }
  // The same zone twinkles the same way every run.
  SparkleTrack again = TrackSparkles(At, 60);
  // The heights are compared for exact equality, so a start that differs from run to run would
  // show up here.
  for (int f = 0; f < 60; ++f)
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(again.frames[f][i].y, track.frames[f][i].y);
}

// Places the zone on the floor and the cat straight above it, so that releasing the cat is enough
// to reach the goal. The container supplies the sand world and the undo manager to both.
struct CatAndGoalTest : ::testing::Test {
  testing::TestWorld sand{200, 104};
  engine::testing::PhysicsScene physics;
  UndoManager undoManager;
  engine::Container container;
  engine::GameObject* cat = nullptr;
  GoalZone* zone = nullptr;
  int successes = 0;

  static constexpr engine::Vector2 CatStart{7.5F, 3.0F};

  void SetUp() override {
    container.BindInstance(sand.world);
    container.BindInstance(undoManager);
    // The floor's top is at 0.3 + 0.3 = 0.6. The zone, 1.2 high and centred at 1.2, therefore
    // stands on it and reaches up to 1.8.
    physics.Ground({5.0F, 0.3F}, {10.0F, 0.6F}, "Floor");
    auto zoneRoot = std::make_unique<engine::GameObject>("Goal");
    zoneRoot->transform().SetPosition({7.5F, 1.2F});
    WorldObjectTemplates::BuildGoalZone(*zoneRoot, CatId, {1.6F, 1.2F});
    zone = zoneRoot->GetComponent<GoalZone>();
    // The handler is added before the zone is instantiated, so no success can be missed.
    zone->OnGoalSuccessEvent.Add([this] { ++successes; });
    container.Instantiate(std::move(zoneRoot), physics.scene);
    auto catRoot = std::make_unique<engine::GameObject>("Cat");
    catRoot->transform().SetPosition(CatStart);
    WorldObjectTemplates::BuildCatTarget(*catRoot, CatId);
    cat = &container.Instantiate(std::move(catRoot), physics.scene);
    physics.Frames(2);
  }
  // The undo manager and the container are declared after the physics scene and so are destroyed
  // before it. Clearing the scene here lets the zone go while they still exist.
  void TearDown() override { physics.scene.Clear(); }

  SimulatedWorldObject& Simulated() const { return *cat->GetComponent<SimulatedWorldObject>(); }
  // The undo step is recorded before the cat is released, so that undoing it leads back to the
  // place where the cat was frozen.
  void StartSimulation() {
    std::vector<std::unique_ptr<UndoAction>> actions;
    actions.push_back(
        std::make_unique<UndoActionSimulatedObjectsPositions>(std::vector<SimulatedWorldObject*>{&Simulated()}));
    undoManager.Record(std::move(actions));
    Simulated().StartSimulation();
  }
  // Frames until the zone succeeds; the count, or -1 after the limit.
  int FramesUntilSuccess(int limit) {
    // Counting starts at 1, so a success in the very first frame gives 1 and any positive result
    // means success.
    for (int i = 1; i <= limit; ++i) {
      physics.Frame();
      if (zone->Succeeded()) return i;
    }
    return -1;
  }
  engine::GameObject& RestingCat() const { return *zone->gameObject().FindChild("Cat"); }
};

TEST_F(CatAndGoalTest, TheCatFallsIntoTheZoneAndCurlsUpThereAfterThreeSeconds) {
  EXPECT_EQ(cat->transform().Position(), CatStart) << "frozen until the simulation starts";
  EXPECT_FALSE(RestingCat().ActiveSelf());
  StartSimulation();
  physics.Frames(30);
  // The floor's top is at 0.6, and the cat's centre rests 0.19 above whatever it stands on.
  EXPECT_NEAR(cat->transform().Position().y, 0.6F + 0.19F, 0.05F) << "standing on the floor";
  EXPECT_GT(cat->GetComponent<CatEffects>()->LastTimeSoundPlayed(), 0.0) << "the landing was a hit";
  EXPECT_TRUE(zone->SuccessTimerRunning());
  EXPECT_EQ(zone->ObjectInGoal(), cat->GetComponent<TargetObject>());
  // Landing took about half a second of the thirty frames.
  int frames = FramesUntilSuccess(120);
  // The count starts when the cat touches the zone's top at 1.8, not when it lands. Its underside
  // falls there from about 2.8 in some 0.45 s, or 14 frames. About 16 of the 90 frames of the
  // count are then over, leaving roughly 74.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 90);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(cat->ActiveSelf());
  EXPECT_TRUE(RestingCat().ActiveSelf());
}

TEST_F(CatAndGoalTest, UndoingTheStartPutsTheCatBackAndTheGoalCanBeReachedAgain) {
  StartSimulation();
  ASSERT_GT(FramesUntilSuccess(200), 0);
  physics.Frames(5);
  undoManager.Undo();
  EXPECT_FALSE(zone->Succeeded());
  EXPECT_FALSE(RestingCat().ActiveSelf());
  EXPECT_TRUE(cat->ActiveSelf());
  // A whole second passes after the undo to show that the cat is frozen again, and not just moved
  // back for one frame.
  physics.Frames(30);
  EXPECT_EQ(cat->transform().Position(), CatStart);
  EXPECT_FALSE(zone->SuccessTimerRunning());

  StartSimulation();
  EXPECT_GT(FramesUntilSuccess(200), 0) << "the zone takes the cat again";
  // The count goes on from the first success, so 2 means exactly one more event for the second
  // run.
  EXPECT_EQ(successes, 2);
}

TEST_F(CatAndGoalTest, APictureOfTheCatOnACrateBesideTheGoal) {
  // The cat stands on a crate to the left of the zone, which is a second into its countdown.
  engine::Platform platform{{true, 480, 240, "test"}};
  // The crate reaches from the floor at 0.6 up to 1.2, so the cat is placed 0.19 above that. The
  // art is loaded at 160 pixels per unit, at which 96 pixels span the crate's 0.6.
  engine::GameObject& crate = physics.Ground({5.2F, 0.9F}, {0.6F, 0.6F}, "Crate");
  crate.AddComponent<engine::SpriteRenderer>().SetSprite(WorldObjectTemplates::LoadArt("crate", 96.0F / 0.6F));
  cat->transform().SetPosition({5.2F, 1.2F + 0.19F});
  Simulated().StartSimulation();
  physics.Frames(20);
  engine::GameObject& visitor = physics.Object("Visitor", {100.0F, 100.0F});
  visitor.AddComponent<engine::BoxCollider2D>();
  // The cat is not in the zone, so the dial is set by hand to one of its three seconds. No frame
  // runs between this and the first render, so nothing can change the value before it is drawn.
  zone->gameObject().GetComponentInChildren<SpriteRadialTimer>()->SetTimer(1.0F / 3.0F);

  auto& camera = physics.scene.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.transform().SetPosition({6.3F, 1.6F});
  // The orthographic size is half the height seen, so 3 units fill 240 pixels, or 80 pixels per
  // unit. The view then runs from 3.3 to 9.3 across and from 0.1 to 3.1 upwards, which takes in
  // crate, zone and dial.
  camera.SetOrthographicSize(1.5F);
  camera.SetPixelSize({480, 240});
  engine::RenderSystem renderSystem;
  renderSystem.Render(physics.scene, camera, platform.graphics());
  engine::Image picture = platform.graphics().ReadPixels();
  std::string path = (std::filesystem::path(::testing::TempDir()) / "cat_and_goal.png").string();
  ASSERT_TRUE(picture.SavePng(path));
  std::cout << "picture: " << path << "\n";

  auto at = [&](engine::Vector2 world) {
    engine::Vector2 s = camera.WorldToScreenPoint(world);
    // Screen y counts up from the bottom while picture rows count down from the top, so y is
    // flipped. The camera's centre at y = 1.6 is screen y 120, which is row 240 - 1 - 120 = 119.
    return picture.At(static_cast<int>(s.x), picture.Height() - 1 - static_cast<int>(s.y));
  };
  auto orange = [](engine::Color32 c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 110; };
  EXPECT_TRUE(orange(at(cat->transform().Position() + engine::Vector2{-0.2F, 0.33F}))) << "the cat's cheek";
  engine::Color32 basket = at({7.15F, 0.75F});
  EXPECT_GT(basket.r, basket.b + 60) << "wicker at the bottom of the zone";
  // The point lies 0.18 right of and 0.05 above (7.5, 2.15), about 74 degrees clockwise from
  // straight up. That is inside the 120 degrees lit for a third.
  engine::Color32 dial = at({7.5F + 0.18F, 1.8F + 0.1F + 0.25F + 0.05F});
  EXPECT_GT(dial.r, 200) << "the first third of the dial is lit";
  EXPECT_GT(dial.g, 150);
  EXPECT_FALSE(orange(at({7.5F, 1.05F}))) << "no cat in the basket yet";

  // Walked over into the zone, the cat curls up on the cushion once the count is done.
  cat->transform().SetPosition({7.5F, 0.6F + 0.19F});
  // The count needs 90 frames, so 100 leave some to spare for the physics to report the entry.
  physics.Frames(100);
  ASSERT_TRUE(zone->Succeeded());
  renderSystem.Render(physics.scene, camera, platform.graphics());
  picture = platform.graphics().ReadPixels();
  ASSERT_TRUE(picture.SavePng((std::filesystem::path(::testing::TempDir()) / "cat_at_goal.png").string()));
  // Nearly the same spot was not orange in the first picture, so the colour has to come from the
  // cat that now rests there.
  EXPECT_TRUE(orange(at({7.65F, 1.05F}))) << "the resting cat";
}

}  // namespace
}  // namespace game
