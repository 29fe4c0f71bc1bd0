// The map undo action: the snapshot under the lock, the placed objects it puts back, disposal.
#include "game/undo/undo_action_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/tools/tool_world_object.h"
#include "game/undo/undo_manager.h"
#include "tests/game/sand/sand_test_world.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// A lockstep world living in a scene, next to the level's placed objects.
struct UndoActionMapSceneTest : ::testing::Test {
  engine::Scene scene;
  // Declared after the scene it is built on, so it is destroyed before it.
  engine::PhysicsWorld physics{scene};
  SandRenderer renderer;
  SandWorldPro* world = nullptr;

  UndoActionMapSceneTest() {
    world = &scene.CreateObject("Sand").AddComponent<SandWorldPro>();
    renderer.SetOutputRect({0.0F, 0.0F, 1.6F, 1.6F});
    world->SetWorldSize(32, 32);
    world->SetRenderer(&renderer);
    world->CreateWorld(true);
  }
  // The body flag matters to undo: the position is put back for an object with a Rigidbody2D, and
  // an object without one stays where it is.
  ToolWorldObject& Place(const char* name, engine::Vector2 position, bool body) {
    engine::GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    if (body) object.AddComponent<engine::Rigidbody2D>();
    return object.AddComponent<ToolWorldObject>();
  }
  void Frame() { scene.RunFrame(1.0 / 30.0); }
};

TEST_F(UndoActionMapSceneTest, UndoPutsBackTheActiveObjectsItSawAndReactivatesThem) {
  ToolWorldObject& mine = Place("Mine", {0.2F, 0.3F}, true);
  ToolWorldObject& portal = Place("Portal", {0.5F, 0.5F}, false);
  ToolWorldObject& spent = Place("SpentMine", {1.0F, 1.0F}, true);
  spent.gameObject().SetActive(false);
  Frame();
  world->CreateGrain(3, 3, testing::Sand, true, GrainType::Normal);

  UndoActionMap action(*world);
  EXPECT_EQ(action.WorldObjectsCount(), 2U);  // the inactive mine is not in it

  auto& mineBody = *mine.gameObject().GetComponent<engine::Rigidbody2D>();
  mine.transform().SetPosition({1.2F, 0.1F});
  mine.transform().SetRotation(45.0F);
  mine.gameObject().SetActive(false);  // exploded
  portal.transform().SetPosition({0.9F, 0.9F});
  // Empties the cell recorded as taken, so the undo has a grain to bring back as well as the
  // objects.
  world->GetCell(3, 3)->RemoveGrain();

  action.Undo();
  EXPECT_TRUE(world->GetCell(3, 3)->Taken());
  EXPECT_TRUE(mine.gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(mine.transform().Position().x, 0.2F);
  EXPECT_FLOAT_EQ(mine.transform().Position().y, 0.3F);
  EXPECT_FLOAT_EQ(mine.transform().Rotation(), 0.0F);
  // Right after the undo the body is still out of the simulation; it takes part again once the
  // next frame has run.
  EXPECT_FALSE(mineBody.Simulated());
  EXPECT_FLOAT_EQ(portal.transform().Position().x, 0.9F);  // without a body it is not moved
  EXPECT_FALSE(spent.gameObject().ActiveSelf());
  Frame();
  EXPECT_TRUE(mineBody.Simulated());
}

// Anything placed in the level may come back with the map, not only tools.
struct PlacedCrate : engine::Component, MapSnapshotObject {
  void Restore() override { ++restored; }
  // Counts the calls, so that a second Restore for the same undo would show.
  int restored = 0;
};

TEST_F(UndoActionMapSceneTest, AnyMapSnapshotObjectComesBack) {
  engine::GameObject& object = scene.CreateObject("Crate");
  object.transform().SetPosition({0.4F, 0.4F});
  object.AddComponent<engine::Rigidbody2D>();
  auto& crate = object.AddComponent<PlacedCrate>();
  Frame();

  UndoActionMap action(*world);
  // The crate is no ToolWorldObject, so the snapshot must have found it through the
  // MapSnapshotObject interface.
  EXPECT_EQ(action.WorldObjectsCount(), 1U);
  object.transform().SetPosition({1.0F, 0.2F});

  action.Undo();
  EXPECT_EQ(crate.restored, 1);
  EXPECT_FLOAT_EQ(object.transform().Position().x, 0.4F);
  EXPECT_FLOAT_EQ(object.transform().Position().y, 0.4F);
}

TEST_F(UndoActionMapSceneTest, AnObjectDestroyedSinceTheSnapshotIsSkipped) {
  ToolWorldObject& bomb = Place("Bomb", {0.4F, 0.4F}, true);
  ToolWorldObject& mine = Place("Mine", {0.6F, 0.6F}, false);
  UndoActionMap action(*world);
  // The frame below completes the removal before the undo runs. The mine is switched off to show
  // that the missing bomb does not stop the rest of the objects from coming back.
  scene.Destroy(bomb.gameObject());
  mine.gameObject().SetActive(false);
  Frame();
  action.Undo();  // would touch the freed bomb without the weak reference (ASan)
  EXPECT_TRUE(mine.gameObject().ActiveSelf());
}

TEST_F(UndoActionMapSceneTest, AMapStepUndoneThroughTheManagerReleasesItsSnapshot) {
  UndoManager manager;
  auto action = std::make_unique<UndoActionMap>(*world);
  // Refers to the action itself, so moving the unique_ptr into the step does not disturb it, but
  // it must not be used once manager.Undo() has released the step.
  UndoActionMap& map = *action;
  ASSERT_NE(map.MapData(), nullptr);
  EXPECT_EQ(map.MapData()->CellCount(), 32U * 32U);
  map.Dispose();
  EXPECT_EQ(map.MapData(), nullptr);
  world->CreateGrain(1, 1, testing::Sand, true, GrainType::Normal);
  map.Undo();  // nothing left to restore the grains from
  EXPECT_TRUE(world->GetCell(1, 1)->Taken());
  std::vector<std::unique_ptr<UndoAction>> step;
  step.push_back(std::move(action));
  manager.Record(std::move(step));
  // The manager disposes the action again after undoing it, so both calls have to bear an action
  // that is already disposed.
  manager.Undo();
  EXPECT_EQ(manager.UndoActionsCount(), 0U);
}

TEST(UndoActionMapTest, SnapshotAndRestoreWaitForTheSimulationLock) {
  testing::TestWorld w;
  w.Put(2, 2);
  std::unique_ptr<UndoActionMap> action;
  // Atomic because this thread reads it while the other may be writing. The action pointer itself
  // is read only after join().
  std::atomic<bool> done{false};

  // Held by the test thread, so the constructor on the other thread cannot finish taking its
  // snapshot.
  std::unique_lock lock(SandWorldPro::syncLock);
  std::thread taker([&] {
    action = std::make_unique<UndoActionMap>(w.world);
    done = true;
  });
  // Gives a constructor that ignored the lock time to finish and set the flag. One that waits
  // passes however slow the machine is.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(done);
  lock.unlock();
  taker.join();
  ASSERT_TRUE(done);

  // Put in after the snapshot, so the restore has to remove it.
  w.Put(3, 3);
  done = false;
  lock.lock();
  std::thread restorer([&] {
    action->Undo();
    done = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(done);
  // The grain is still there while the lock is held: the restore has not merely failed to finish,
  // it has not touched this cell.
  EXPECT_TRUE(w.Taken(3, 3));
  lock.unlock();
  restorer.join();
  EXPECT_FALSE(w.Taken(3, 3));
  EXPECT_TRUE(w.Taken(2, 2));
}

}  // namespace
}  // namespace game
