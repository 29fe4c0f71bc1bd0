/*
 * Drives a goal zone by calling its trigger hooks directly and running scene frames, so the three
 * second count can be checked to the frame. The entry of a matching target starts the count,
 * frames advance it, and success hides the target, shows the resting cat and raises the success
 * event. Leaving, destruction and undo each end that state in their own way. The tests watch it
 * through the zone's getters, the dial's material value and a counter in the fixture.
 */
#include "game/level/objects/goal_zone.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/sprite_radial_timer.h"
#include "game/level/objects/target_object.h"
#include "game/undo/undo_manager.h"

namespace game {
namespace {

// The trigger hooks, open to the test so the timing can be driven frame by frame.
class ZoneProbe : public GoalZone {
 public:
  using GoalZone::OnTriggerEnter2D;
  using GoalZone::OnTriggerExit2D;
};

// A target counts only when it carries this same id; ZoneId + 1 serves as the mismatch.
constexpr uint32_t ZoneId = 7;

struct GoalZoneTest : ::testing::Test {
  UndoManager undoManager;  // outlives the scene, as the game's single does
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};  // colliders need a world; it is never stepped here
  ZoneProbe* zone = nullptr;
  engine::GameObject* cat = nullptr;
  engine::SpriteRenderer* dial = nullptr;
  engine::GameObject* background = nullptr;
  int successes = 0;

  // The zone is fully wired before it joins the scene, so its cat, dial and undo manager are known
  // when it wakes. The timer starts inactive, and the first test expects to find it active after
  // the single frame run here.
  void SetUp() override {
    auto root = std::make_unique<engine::GameObject>("Zone");
    cat = &root->CreateChild("Cat");
    engine::GameObject& timer = root->CreateChild("Timer");
    timer.SetActive(false);
    background = &timer.CreateChild("Background");
    dial = &timer.AddComponent<engine::SpriteRenderer>();
    timer.AddComponent<SpriteRadialTimer>().SetBackground(background);
    zone = &root->AddComponent<ZoneProbe>();
    zone->SetId(ZoneId);
    zone->SetCat(cat);
    zone->SetRadialTimer(timer.GetComponent<SpriteRadialTimer>());
    zone->SetUndoManager(&undoManager);
    zone->OnGoalSuccessEvent.Add([this] { ++successes; });
    scene.Add(std::move(root));
    Frames(1, 0.25);
  }

  // Returns the collider because that is what the trigger hooks take; the zone has to find the
  // TargetObject from it. The position does not matter, as entries and exits are made by hand.
  engine::Collider2D& Target(const std::string& name, uint32_t id) {
    engine::GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition({100.0F, 100.0F});
    auto& collider = o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<TargetObject>().SetId(id);
    return collider;
  }
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) scene.RunFrame(seconds);
  }
  // The -1 lies outside the dial's 0 to 360 degrees, so it can't be mistaken for an expected
  // angle.
  float Arc2() const { return dial->GetFloat(SpriteRadialTimer::Arc2MaterialProperty, -1.0F); }
  // The recorded step is empty and moves nothing itself, so whatever changes after it is the
  // zone's own answer to the undo event.
  void Undo() {
    undoManager.Record({});
    undoManager.Undo();
  }
};

TEST_F(GoalZoneTest, StartsWithAnEmptyDialAndTheRestingCatHidden) {
  EXPECT_TRUE(dial->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Arc2(), 360.0F);
  EXPECT_FALSE(background->ActiveSelf());
  EXPECT_FALSE(cat->ActiveSelf());
  // The zone holds one subscription while it lives and gives it up when destroyed. The manager
  // outlives the zone, so a handler left behind would be called on a dead object.
  EXPECT_EQ(undoManager.UndoActionPerformedEvent.Count(), 1U);
  scene.Destroy(zone->gameObject());
  scene.EndFrame();
  EXPECT_EQ(undoManager.UndoActionPerformedEvent.Count(), 0U);
}

TEST_F(GoalZoneTest, SucceedsOnTheFirstFrameAtThreeSecondsAndOnlyOnce) {
  engine::Collider2D& target = Target("Target", ZoneId);
  zone->OnTriggerEnter2D(target);
  EXPECT_TRUE(zone->SuccessTimerRunning());
  // Eleven quarter seconds make 2.75 s, and the dial shows what is left: 360 - 360 * 2.75 / 3 = 30
  // degrees. A quarter is exact in binary, so the twelfth frame reaches 3.0 with no rounding to
  // spoil the comparison.
  Frames(11, 0.25);
  EXPECT_FLOAT_EQ(zone->SuccessTimer(), 2.75F);
  EXPECT_FALSE(zone->Succeeded());
  EXPECT_FLOAT_EQ(Arc2(), 360.0F - 360.0F * 2.75F / 3.0F);
  EXPECT_TRUE(background->ActiveSelf());
  Frames(1, 0.25);
  EXPECT_TRUE(zone->Succeeded());
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(target.gameObject().ActiveSelf()) << "the target curls up in the zone instead";
  EXPECT_TRUE(cat->ActiveSelf());
  EXPECT_FLOAT_EQ(Arc2(), 360.0F);
  EXPECT_FALSE(background->ActiveSelf());
  Frames(10, 0.25);
  EXPECT_EQ(successes, 1);
  EXPECT_FLOAT_EQ(zone->SuccessTimer(), 0.0F);
}

TEST_F(GoalZoneTest, LeavingRestartsTheCountFromZero) {
  engine::Collider2D& target = Target("Target", ZoneId);
  zone->OnTriggerEnter2D(target);
  Frames(29, 0.1);
  // The tolerance takes up the rounding from adding 0.1, which has no exact binary form, 29 times.
  EXPECT_NEAR(zone->SuccessTimer(), 2.9F, 1e-4);
  zone->OnTriggerExit2D(target);
  EXPECT_FALSE(zone->SuccessTimerRunning());
  EXPECT_EQ(zone->ObjectInGoal(), nullptr);
  EXPECT_FLOAT_EQ(Arc2(), 360.0F);
  Frames(1, 0.25);
  zone->OnTriggerEnter2D(target);
  // Eleven frames reach 2.75 s. Had the earlier 2.9 s been kept, the first of them would already
  // have passed 3.
  Frames(11, 0.25);
  EXPECT_FALSE(zone->Succeeded()) << "2.9 s before leaving must not count";
  Frames(1, 0.25);
  EXPECT_TRUE(zone->Succeeded());
}

TEST_F(GoalZoneTest, ATargetWithAnotherIdNeverCounts) {
  engine::Collider2D& stranger = Target("Stranger", ZoneId + 1);
  zone->OnTriggerEnter2D(stranger);
  Frames(20, 0.25);
  EXPECT_FALSE(zone->SuccessTimerRunning());
  EXPECT_EQ(zone->ObjectInGoal(), nullptr);
  EXPECT_FALSE(zone->Succeeded());
  // Nor does an object that is no target at all.
  engine::GameObject& rock = scene.CreateObject("Rock");
  zone->OnTriggerEnter2D(rock.AddComponent<engine::BoxCollider2D>());
  EXPECT_FALSE(zone->SuccessTimerRunning());
}

TEST_F(GoalZoneTest, ASecondTargetWaitsForANewEntryAfterTheFirstLeaves) {
  engine::Collider2D& first = Target("First", ZoneId);
  engine::Collider2D& second = Target("Second", ZoneId);
  zone->OnTriggerEnter2D(first);
  // The first target holds the place, so this entry is dropped and not queued for later.
  zone->OnTriggerEnter2D(second);
  EXPECT_EQ(zone->ObjectInGoal(), first.gameObject().GetComponent<TargetObject>());
  zone->OnTriggerExit2D(second);
  EXPECT_TRUE(zone->SuccessTimerRunning()) << "the exit of an uncounted target changes nothing";
  Frames(4, 0.25);
  zone->OnTriggerExit2D(first);
  // Five seconds would be enough for a success if the zone picked up the second target by itself.
  Frames(20, 0.25);
  EXPECT_FALSE(zone->SuccessTimerRunning()) << "the second target is still inside but never entered while free";
  zone->OnTriggerEnter2D(second);
  EXPECT_EQ(zone->ObjectInGoal(), second.gameObject().GetComponent<TargetObject>());
  Frames(12, 0.25);
  EXPECT_TRUE(zone->Succeeded());
  EXPECT_TRUE(first.gameObject().ActiveSelf());
  EXPECT_FALSE(second.gameObject().ActiveSelf());
}

TEST_F(GoalZoneTest, ACountedTargetDestroyedInsideStopsTheCount) {
  engine::Collider2D& target = Target("Target", ZoneId);
  zone->OnTriggerEnter2D(target);
  Frames(4, 0.25);
  // No exit is reported for the destroyed target, so the zone has to notice by itself that it is
  // gone. One second had been counted by then.
  scene.Destroy(target.gameObject());
  Frames(20, 0.25);
  EXPECT_FALSE(zone->Succeeded());
  EXPECT_FALSE(zone->SuccessTimerRunning());
  EXPECT_EQ(successes, 0);
}

TEST_F(GoalZoneTest, UndoClearsTheSuccessAndKeepsTheTargetThatIsStillInside) {
  engine::Collider2D& target = Target("Target", ZoneId);
  engine::Collider2D& other = Target("Other", ZoneId);
  zone->OnTriggerEnter2D(target);
  Frames(12, 0.25);
  ASSERT_TRUE(zone->Succeeded());
  Undo();
  EXPECT_FALSE(zone->Succeeded());
  EXPECT_FALSE(cat->ActiveSelf());
  EXPECT_FALSE(zone->SuccessTimerRunning());
  EXPECT_FLOAT_EQ(zone->SuccessTimer(), 0.0F);
  EXPECT_FLOAT_EQ(Arc2(), 360.0F);
  EXPECT_TRUE(target.gameObject().ActiveSelf()) << "the hidden target comes back";
  EXPECT_EQ(zone->ObjectInGoal(), target.gameObject().GetComponent<TargetObject>());
  // The old target still holds the place after the undo, so the other one is not taken. The count
  // does not resume without a new entry either: five more seconds leave successes at 1.
  zone->OnTriggerEnter2D(other);
  EXPECT_EQ(zone->ObjectInGoal(), target.gameObject().GetComponent<TargetObject>());
  EXPECT_FALSE(zone->SuccessTimerRunning());
  Frames(20, 0.25);
  EXPECT_EQ(successes, 1);
  // An undo with nothing to clear leaves the zone alone.
  Undo();
  EXPECT_EQ(zone->ObjectInGoal(), target.gameObject().GetComponent<TargetObject>());
}

TEST_F(GoalZoneTest, ExitsAfterSuccessAreIgnoredUntilTheUndoLetsANewEntryCount) {
  engine::Collider2D& target = Target("Target", ZoneId);
  zone->OnTriggerEnter2D(target);
  Frames(12, 0.25);
  ASSERT_TRUE(zone->Succeeded());
  // Hiding the target makes the physics report it leaving.
  zone->OnTriggerExit2D(target);
  // The success stands, yet the exit is remembered. It decides whether the undo below finds the
  // zone empty or, as in the test before, still holding the target.
  EXPECT_TRUE(zone->Succeeded());
  EXPECT_TRUE(cat->ActiveSelf());
  Frames(4, 0.25);
  EXPECT_TRUE(zone->Succeeded());
  EXPECT_EQ(successes, 1);
  Undo();
  EXPECT_EQ(zone->ObjectInGoal(), nullptr) << "it left while the zone had succeeded";
  zone->OnTriggerEnter2D(target);
  Frames(12, 0.25);
  EXPECT_TRUE(zone->Succeeded());
  EXPECT_EQ(successes, 2);
}

}  // namespace
}  // namespace game
