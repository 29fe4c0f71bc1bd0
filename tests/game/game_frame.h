// One frame as the game's lockstep loop runs it: physics in the fixed steps, the sand world's
// frame of two ticks, then the scene's updates, routines, tweens and late updates, and for a
// screen with an interface its canvases laid out for the screen.
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "game/sand/sand_world_pro.h"

namespace game::testing {

inline void RunLockstepFrame(engine::Scene& scene, engine::PhysicsWorld& physics, SandWorldPro& world,
                             const engine::Vector2Int* screen = nullptr) {
  scene.BeginFrame(1.0 / 30.0);
  scene.RunFixedSteps([&physics](float dt) { physics.Step(dt); });
  world.LockstepFrame();
  scene.RunUpdate();
  scene.RunRoutines();
  scene.RunTweens();
  scene.RunLateUpdate();
  if (screen != nullptr) engine::ui::UISystem::UpdateCanvases(scene, *screen);
  scene.EndFrame();
}

inline void RunLockstepFrames(engine::Scene& scene, engine::PhysicsWorld& physics, SandWorldPro& world, int frames) {
  for (int i = 0; i < frames; ++i) RunLockstepFrame(scene, physics, world);
}

// The same frame with the interface laid out for a screen of the given size at its end.
inline void RunLockstepInterfaceFrame(engine::Scene& scene, engine::PhysicsWorld& physics, SandWorldPro& world,
                                      engine::Vector2Int screen) {
  RunLockstepFrame(scene, physics, world, &screen);
}

}  // namespace game::testing
