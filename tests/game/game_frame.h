// One frame as the game's lockstep loop runs it: physics in the fixed steps, the sand world's
// frame of two ticks, then the scene's updates, routines, tweens and late updates.
#pragma once

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/sand/sand_world_pro.h"

namespace game::testing {

inline void RunLockstepFrames(engine::Scene& scene, engine::PhysicsWorld& physics, SandWorldPro& world, int frames) {
  for (int i = 0; i < frames; ++i) {
    scene.BeginFrame(1.0 / 30.0);
    scene.RunFixedSteps([&physics](float dt) { physics.Step(dt); });
    world.LockstepFrame();
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunTweens();
    scene.RunLateUpdate();
    scene.EndFrame();
  }
}

}  // namespace game::testing
