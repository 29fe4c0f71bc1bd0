/*
 * Checks the enter and exit reports that triggers and collisions send to components on both
 * objects involved. The tests drop or place a ball, attach ReportLog components that record events
 * as "Kind:OtherName" and can run a callback, then advance the scene and compare the recorded
 * order. Much of the file is about changes made while contacts exist: handlers that destroy or
 * create objects, colliders that leave while touching, and handlers that throw. Steps runs physics
 * alone, while Frames also carries out the destructions that were asked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::LoggedErrors;
using testing::PhysicsScene;
using testing::ReportLog;

struct PhysicsContactsTest : ::testing::Test, PhysicsScene {
  // A trigger zone without a rigid body.
  GameObject& Zone(Vector2 position, Vector2 size, const std::string& name = "Zone") {
    GameObject& o = Object(name, position);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
  }
  // A floating ball resting inside something, for tests about leaving.
  GameObject& FloatingBall(Vector2 position) {
    // Without gravity the ball stays inside the zone, so an exit can come only from what the test
    // does to it.
    GameObject& ball = Ball(position);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0.0F);
    return ball;
  }
};

// A plus sign made of one concave outline: it becomes several convex pieces, and a ball
// falling through the middle crosses from one into the next.
std::vector<Vector2> Plus() {
  // The arms are 0.6 wide and reach 1 from the centre, so the top is at the same height as that of
  // the 2 by 2 box used beside it.
  return {{-0.3F, -1.0F}, {0.3F, -1.0F}, {0.3F, -0.3F}, {1.0F, -0.3F}, {1.0F, 0.3F},   {0.3F, 0.3F},
          {0.3F, 1.0F},   {-0.3F, 1.0F}, {-0.3F, 0.3F}, {-1.0F, 0.3F}, {-1.0F, -0.3F}, {-0.3F, -0.3F}};
}

TEST_F(PhysicsContactsTest, TriggerReportsEnterAndExitOnceEachAsABallFallsThrough) {
  struct Case {
    const char* name;
    bool concave;
  };
  // The second round shows that the pieces of one collider count as one: crossing from piece to
  // piece must give neither a second enter nor an early exit.
  for (Case c : {Case{"box", false}, Case{"plus of several pieces", true}}) {
    SCOPED_TRACE(c.name);
    // Removes the objects of the previous round, whose zone would otherwise overlap the new one.
    scene.Clear();
    GameObject& zone = Object("Zone", {0.0F, 0.0F});
    if (c.concave) {
      auto& plus = zone.AddComponent<PolygonCollider2D>();
      plus.SetPoints(Plus());
      plus.SetIsTrigger(true);
    } else {
      auto& box = zone.AddComponent<BoxCollider2D>();
      box.SetSize({2.0F, 2.0F});
      box.SetIsTrigger(true);
    }
    auto& zoneLog = zone.AddComponent<ReportLog>();
    GameObject& ball = Ball({0.0F, 3.0F});
    auto& ballLog = ball.AddComponent<ReportLog>();
    // Starts far above the range checked below, so the test also fails if the handler is not
    // called.
    float enteredAt = 99.0F;
    ballLog.onTriggerEnter = [&](Collider2D&) { enteredAt = ball.transform().Position().y; };
    Seconds(2.0F);
    // Makes sure the ball has passed right through before the exits are expected.
    ASSERT_LT(ball.transform().Position().y, -3.0F);
    EXPECT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball"));
    EXPECT_THAT(ballLog.events, ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone"));
    // The zone's top is at 1 and the ball's radius is 0.2, so they touch when its centre is at
    // 1.2. The range from 0.8 to 1.5 leaves room for the distance fallen in a step.
    EXPECT_LT(enteredAt, 1.2F + 0.3F) << "reported as it reached the zone, not before";
    EXPECT_GT(enteredAt, 0.8F);
  }
}

TEST_F(PhysicsContactsTest, CollisionEnterTellsEachSideWhatHitItHowFastAndWhere) {
  Ground({0.0F, -0.5F}, {10.0F, 1.0F});
  GameObject& ball = Ball({0.0F, 2.0F}, 0.25F);
  auto& body = *ball.GetComponent<Rigidbody2D>();
  auto& ballLog = ball.AddComponent<ReportLog>();
  auto& groundLog = scene.FindRoot("Ground")->AddComponent<ReportLog>();
  Vector2 lastVelocity;
  for (int i = 0; i < 100 && ballLog.collisions.empty(); ++i) {
    // Taken before the step, because the contact changes the body's velocity during it.
    lastVelocity = body.Velocity();
    Steps(1);
  }
  ASSERT_EQ(ballLog.collisions.size(), 1U);
  ASSERT_EQ(groundLog.collisions.size(), 1U);
  // In a report, collider and rigidbody belong to the other party, while otherCollider and
  // otherRigidbody belong to the object that receives it.
  const Collision2D& hit = ballLog.collisions[0];
  EXPECT_EQ(hit.collider, scene.FindRoot("Ground")->GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, ball.GetComponent<Collider2D>());
  // The ground has a collider but no Rigidbody2D component, so there is none to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.otherRigidbody, &body);
  // The ground's velocity relative to the falling ball: upwards, at the speed of the fall.
  EXPECT_NEAR(hit.relativeVelocity.x, 0.0F, 1e-4F);
  // The recorded velocity is from before the step, so the tolerance leaves room for the speed
  // gained within it.
  EXPECT_NEAR(hit.relativeVelocity.y, -lastVelocity.y, 0.25F);
  EXPECT_GT(hit.relativeVelocity.Magnitude(), 5.0F);
  EXPECT_NEAR(hit.normal.y, 1.0F, 1e-4F) << "from the ground towards the ball";
  ASSERT_EQ(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].y, 0.0F, 0.05F);

  // The ground's report is the mirror image: the parties are swapped, and velocity and normal
  // change sign.
  const Collision2D& felt = groundLog.collisions[0];
  EXPECT_EQ(felt.collider, ball.GetComponent<Collider2D>());
  EXPECT_EQ(felt.rigidbody, &body);
  EXPECT_EQ(felt.relativeVelocity, -hit.relativeVelocity);
  EXPECT_NEAR(felt.normal.y, -1.0F, 1e-4F);

  Seconds(2.0F);
  EXPECT_EQ(ballLog.Count("CollisionEnter:Ground"), 1) << "resting contact is not reported again";
  // Lifting the body clear of the floor ends the contact, and the next step must report the exit.
  body.SetPosition({0.0F, 5.0F});
  Steps(1);
  EXPECT_THAT(ballLog.events, ElementsAre("CollisionEnter:Ground", "CollisionExit:Ground"));
  EXPECT_THAT(groundLog.events, ElementsAre("CollisionEnter:Ball", "CollisionExit:Ball"));
  // At an exit the shapes no longer touch, so there are no contact points to give.
  EXPECT_EQ(ballLog.collisions[1].contactCount, 0);
}

TEST_F(PhysicsContactsTest, HandlersMayDestroyWhatTheyHitAndCreateNewBodies) {
  GameObject& firstFloor = Ground({0.0F, -0.5F}, {10.0F, 1.0F}, "FirstFloor");
  auto& floorLog = firstFloor.AddComponent<ReportLog>();
  GameObject& ball = Ball({0.0F, 1.0F});
  auto& ballLog = ball.AddComponent<ReportLog>();
  bool replaced = false;
  std::vector<std::string> floorHeard;  // the floor's log goes with the floor
  ballLog.onCollisionEnter = [&](const Collision2D& hit) {
    // The ball also hits the second floor, which must be left standing.
    if (replaced) return;
    replaced = true;
    floorHeard = floorLog.events;
    // The object is destroyed while its own collision is being reported; the ball must still get
    // the matching exit.
    scene.Destroy(hit.gameObject());
    Ground({0.0F, -3.5F}, {10.0F, 1.0F}, "SecondFloor");
  };
  Frames(60);
  EXPECT_EQ(scene.FindRoot("FirstFloor"), nullptr);
  // The second floor's top is at -3.5 + 0.5 = -3, and the ball's radius of 0.2 puts its centre at
  // -2.8.
  EXPECT_NEAR(ball.transform().Position().y, -2.8F, 0.03F) << "it fell to the floor made in the handler";
  EXPECT_THAT(ballLog.events,
              ElementsAre("CollisionEnter:FirstFloor", "CollisionExit:FirstFloor", "CollisionEnter:SecondFloor"));
  // This copy was taken inside the ball's handler, so an entry in it proves that the floor had
  // been told before the ball.
  EXPECT_THAT(floorHeard, ElementsAre("CollisionEnter:Ball")) << "the floor, made first, heard first";
}

TEST_F(PhysicsContactsTest, TriggerHandlersMayDestroyTheVisitorAndSpawnAnother) {
  GameObject& zone = Zone({0.0F, 0.0F}, {2.0F, 1.0F});
  auto& zoneLog = zone.AddComponent<ReportLog>();
  int spawned = 0;
  zoneLog.onTriggerEnter = [&](Collider2D& other) {
    scene.Destroy(other.gameObject());
    // The counter rises first, so visits by Ball0 and Ball1 spawn Ball1 and Ball2, and the third
    // visit spawns none, which ends the chain.
    if (++spawned < 3) Ball({0.0F, 2.0F}, 0.2F, "Ball" + std::to_string(spawned));
  };
  Ball({0.0F, 2.0F}, 0.2F, "Ball0");
  Frames(90);
  EXPECT_EQ(spawned, 3);
  EXPECT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Ball0", "TriggerExit:Ball0", "TriggerEnter:Ball1",
                                          "TriggerExit:Ball1", "TriggerEnter:Ball2", "TriggerExit:Ball2"));
  EXPECT_EQ(world.BodyCount(), 1) << "only the zone's static body is left";
}

TEST_F(PhysicsContactsTest, AChildsColliderReportsToItselfAndToTheBodysObject) {
  Zone({0.0F, 0.0F}, {2.0F, 1.0F});
  GameObject& cat = Object("Cat", {0.0F, 2.0F});
  // The body is on the parent and the collider on the child, so the two objects hear of one
  // contact through different components.
  cat.AddComponent<Rigidbody2D>();
  auto& catLog = cat.AddComponent<ReportLog>();
  GameObject& paw = cat.CreateChild("Paw");
  paw.AddComponent<CircleCollider2D>().SetRadius(0.2F);
  auto& pawLog = paw.AddComponent<ReportLog>();
  Seconds(1.0F);
  EXPECT_THAT(catLog.events, ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone"));
  EXPECT_THAT(pawLog.events, ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone"));
}

TEST_F(PhysicsContactsTest, AColliderThatLeavesWhileTouchingGivesOneExit) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Scene&)> leave;
    std::function<void(GameObject&)> comeBack;  // empty when there is no way back
  };
  // Each way of leaving is paired with its reverse where it has one; a destroyed object or
  // collider cannot return.
  const Case cases[] = {
      {"collider disabled", [](GameObject& b, Scene&) { b.GetComponent<Collider2D>()->SetEnabled(false); },
       [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject& b, Scene&) { b.SetActive(false); },
       [](GameObject& b) { b.SetActive(true); }},
      {"body not simulated", [](GameObject& b, Scene&) { b.GetComponent<Rigidbody2D>()->SetSimulated(false); },
       [](GameObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(true); }},
      {"object destroyed", [](GameObject& b, Scene& s) { s.Destroy(b); }, nullptr},
      {"collider destroyed", [](GameObject& b, Scene& s) { s.Destroy(*b.GetComponent<Collider2D>()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    auto& zoneLog = Zone({0.0F, 0.0F}, {2.0F, 2.0F}).AddComponent<ReportLog>();
    GameObject& ball = FloatingBall({0.0F, 0.0F});
    Frames(2);
    // The ball must be known to be inside first, or the single exit below would mean nothing.
    ASSERT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Ball"));
    c.leave(ball, scene);
    Frames(3);
    EXPECT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball"));
    if (!c.comeBack) continue;
    c.comeBack(ball);
    Frames(2);
    // Coming back in the same place counts as a fresh visit, with its own enter.
    EXPECT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball", "TriggerEnter:Ball"));
  }
}

TEST_F(PhysicsContactsTest, ADestroyedColliderNamesItselfInTheExitItGives) {
  GameObject& zone = Zone({0.0F, 0.0F}, {2.0F, 2.0F});
  std::string leaver;
  struct ExitProbe : Component {
    std::string* name;
    explicit ExitProbe(std::string* n) : name(n) {}
    // Reads the name and type from the collider that is leaving, which therefore has to be intact
    // still when the exit is delivered.
    void OnTriggerExit2D(Collider2D& other) override { *name = other.gameObject().Name() + "/" + other.TypeName(); }
  };
  zone.AddComponent<ExitProbe>(&leaver);
  GameObject& ball = FloatingBall({0.0F, 0.0F});
  Frames(2);
  scene.Destroy(ball);
  // Destroy only marks the ball; ending the frame removes it and delivers the exit.
  scene.EndFrame();
  EXPECT_EQ(leaver, "Ball/CircleCollider2D");
}

TEST_F(PhysicsContactsTest, ReportsForAnObjectWaitingToBeDestroyedAreDropped) {
  Ground({0.0F, -0.5F}, {10.0F, 1.0F});
  GameObject& ball = Ball({0.0F, 0.5F});
  auto& ballLog = ball.AddComponent<ReportLog>();
  scene.Destroy(ball);  // it still takes part until the end of the frame
  // Steps are used instead of frames so that the destruction stays pending while the ball reaches
  // the floor.
  Steps(20);
  EXPECT_TRUE(ballLog.events.empty());
  scene.EndFrame();
}

TEST_F(PhysicsContactsTest, AFailingHandlerIsLoggedAndTheOthersStillHearTheReport) {
  struct Thrower : Component {
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
  };
  GameObject& zone = Zone({0.0F, 0.0F}, {2.0F, 1.0F});
  // Added before the log, so the exception is thrown while a later component on the same object
  // still waits for the report.
  zone.AddComponent<Thrower>();
  auto& zoneLog = zone.AddComponent<ReportLog>();
  Ball({0.0F, 1.0F});
  LoggedErrors errors;
  Seconds(0.5F);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:Ball"), 1);
  // The handler throws on enter alone, so the ball's exit adds no second line.
  ASSERT_EQ(errors.lines.size(), 1U);
  EXPECT_EQ(errors.lines[0], "OnTriggerEnter2D of Zone failed: boom");
}

TEST_F(PhysicsContactsTest, DisabledComponentsHearNothing) {
  GameObject& zone = Zone({0.0F, 0.0F}, {2.0F, 1.0F});
  auto& quiet = zone.AddComponent<ReportLog>();
  quiet.SetEnabled(false);
  auto& listening = zone.AddComponent<ReportLog>();
  Ball({0.0F, 1.0F});
  Seconds(1.0F);
  EXPECT_TRUE(quiet.events.empty());
  // The enabled log on the same object gets the enter and the exit, which shows that the ball did
  // pass through.
  EXPECT_EQ(listening.events.size(), 2U);
}

}  // namespace
}  // namespace engine
