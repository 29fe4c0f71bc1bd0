/*
 * Exercises Restore on tool objects in a running scene, together with a helper that collects the
 * active ones. Restore works in two stages: the object becomes active at once, while its body is
 * switched on a frame later. The tests therefore step the scene by whole frames, or phase by phase
 * when something has to happen between the two stages.
 */
#include "game/tools/tool_world_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
namespace {

// Every ToolWorldObject active in the scene, roots in order, each tree depth first.
std::vector<ToolWorldObject*> FindActiveToolWorldObjects(const engine::Scene& scene) {
  std::vector<ToolWorldObject*> found;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    // An inactive root adds nothing here, and an inactive child hides its whole subtree.
    std::vector<ToolWorldObject*> inRoot = scene.Root(i).GetComponentsInChildren<ToolWorldObject>();
    found.insert(found.end(), inRoot.begin(), inRoot.end());
  }
  return found;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ToolWorldObjectFixture : ::testing::Test {
  engine::Scene scene;
  // Built from the scene, so it has to be declared after it.
  engine::PhysicsWorld physics{scene};

  ToolWorldObject& Place(const std::string& name, engine::GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent).AddComponent<ToolWorldObject>();
  }
  void Frame() { scene.RunFrame(1.0 / 30.0); }
};

TEST_F(ToolWorldObjectFixture, RestoreReactivatesTheObjectAndSwitchesItsBodyOnAFrameLater) {
  ToolWorldObject& mine = Place("Mine");
  auto& body = mine.gameObject().AddComponent<engine::Rigidbody2D>();
  Frame();
  // Body off and object inactive is the state that Restore has to reverse.
  body.SetSimulated(false);
  mine.gameObject().SetActive(false);  // exploded
  Frame();

  mine.Restore();
  EXPECT_TRUE(mine.gameObject().ActiveInHierarchy());
  EXPECT_FALSE(body.Simulated());
  Frame();
  EXPECT_TRUE(body.Simulated());
}

TEST_F(ToolWorldObjectFixture, ABodyDestroyedBeforeItsSwitchOnIsLeftAlone) {
  ToolWorldObject& bomb = Place("Bomb");
  bomb.gameObject().AddComponent<engine::Rigidbody2D>().SetSimulated(false);
  Frame();
  // Restored and the body destroyed within one frame: the body is gone when the routine resumes.
  scene.BeginFrame(1.0 / 30.0);
  // The phases are called by hand so that Restore and the destruction both fall between the update
  // and the routines of one frame, which Frame() gives no chance to do.
  scene.RunUpdate();
  bomb.Restore();
  scene.Destroy(*bomb.gameObject().GetComponent<engine::Rigidbody2D>());
  scene.RunRoutines();
  scene.RunLateUpdate();
  scene.EndFrame();
  Frame();
  EXPECT_EQ(bomb.gameObject().GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_TRUE(bomb.gameObject().ActiveSelf());
}

TEST_F(ToolWorldObjectFixture, RestoreWithoutABodyOnlyReactivates) {
  ToolWorldObject& portal = Place("Portal");
  portal.gameObject().SetActive(false);
  portal.Restore();
  Frame();
  EXPECT_TRUE(portal.gameObject().ActiveSelf());
}

TEST_F(ToolWorldObjectFixture, TheSearchFindsActiveObjectsOnlyRootsInOrderTreesDepthFirst) {
  // The tree is Level with First (holding Nested) and Asleep (holding UnderAsleep), and Second is
  // a root of its own. With Asleep inactive, UnderAsleep is left out too although it was never
  // switched off itself.
  engine::GameObject& level = scene.CreateObject("Level");
  ToolWorldObject& first = Place("First", &level);
  ToolWorldObject& nested = Place("Nested", &first.gameObject());
  ToolWorldObject& asleep = Place("Asleep", &level);
  Place("UnderAsleep", &asleep.gameObject());
  ToolWorldObject& second = Place("Second");
  asleep.gameObject().SetActive(false);

  std::vector<ToolWorldObject*> found = FindActiveToolWorldObjects(scene);
  EXPECT_THAT(found, ElementsAre(&first, &nested, &second));

  // Switching the root off removes First and Nested as well, which leaves the other root's object.
  level.SetActive(false);
  EXPECT_THAT(FindActiveToolWorldObjects(scene), ElementsAre(&second));
  scene.Clear();
  EXPECT_THAT(FindActiveToolWorldObjects(scene), IsEmpty());
}

}  // namespace
}  // namespace game
