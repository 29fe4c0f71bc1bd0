/*
 * Checks how an effects manager publishes itself through a static pointer and turns its template
 * function into an explosion in the scene. The template makes an unattached object; the manager
 * places and scales it in its own scene, going through a container once it has been given one. The
 * pointer is shared by every scene in the process, so each test here destroys its managers or
 * clears its scene before it ends.
 */
#include "game/level/objects/effects_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace game {
namespace {

// Remembers whether the container reached it before it woke.
class Witness : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container&) override { injected = true; }
  bool injected = false;
};

// The 45 degree turn is there to be undone: the test expects 0 afterwards, which an untouched
// template would fail.
std::unique_ptr<engine::GameObject> Burst() {
  auto burst = std::make_unique<engine::GameObject>("Burst");
  burst->transform().SetLocalRotation(45.0F);
  burst->AddComponent<Witness>();
  return burst;
}

TEST(EffectsManagerTest, TheLatestManagerIsTheInstanceUntilItGoes) {
  engine::Scene scene;
  auto& first = scene.CreateObject("First").AddComponent<EffectsManager>();
  EXPECT_EQ(EffectsManager::instance, &first);
  auto& second = scene.CreateObject("Second").AddComponent<EffectsManager>();
  EXPECT_EQ(EffectsManager::instance, &second);
  // The older manager goes while the newer one holds the pointer. Setting it to null without
  // checking whose it is would fail the next check.
  scene.Destroy(first.gameObject());
  scene.EndFrame();
  EXPECT_EQ(EffectsManager::instance, &second) << "an older manager going does not clear the newer";
  scene.Destroy(second.gameObject());
  scene.EndFrame();
  EXPECT_EQ(EffectsManager::instance, nullptr);
}

TEST(EffectsManagerTest, ExplosionsAppearUnrotatedAtTheirPlaceAndScaleThroughTheContainer) {
  engine::Scene scene;
  engine::Container container;
  auto& manager = scene.CreateObject("Effects").AddComponent<EffectsManager>();
  manager.explosion = Burst;
  engine::GameObject* plain = manager.Explosion({1.5F, -2.0F}, 0.75F);
  ASSERT_NE(plain, nullptr);
  // Before the manager is injected the explosion still appears, only without its components being
  // injected.
  EXPECT_FALSE(plain->GetComponent<Witness>()->injected);
  container.Inject(manager);
  engine::GameObject* effect = manager.Explosion({1.5F, -2.0F}, 0.75F);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetScene(), &scene);
  EXPECT_EQ(effect->Parent(), nullptr);
  EXPECT_EQ(effect->transform().Position(), (engine::Vector2{1.5F, -2.0F}));
  EXPECT_FLOAT_EQ(effect->transform().Rotation(), 0.0F);
  EXPECT_EQ(effect->transform().LocalScale(), (engine::Vector2{0.75F, 0.75F}));
  EXPECT_TRUE(effect->GetComponent<Witness>()->injected);
  scene.Clear();
}

TEST(EffectsManagerTest, WithoutATemplateNothingAppearsAndTheLogSaysWhy) {
  engine::testing::LoggedErrors errors;
  engine::Scene scene;
  auto& manager = scene.CreateObject("Effects").AddComponent<EffectsManager>();
  EXPECT_EQ(manager.Explosion({}, 1.0F), nullptr);
  // The one root is the Effects object itself, so no half-made explosion was left in the scene.
  EXPECT_EQ(scene.RootCount(), 1U);
  ASSERT_EQ(errors.lines.size(), 1U);
  EXPECT_NE(errors.lines[0].find("explosion"), std::string::npos);
  scene.Clear();
}

}  // namespace
}  // namespace game
