// What the engine puts around a screen: a small headless platform, touch, keys, a scene with
// physics, and the game loop (which screens ask to quit).
#pragma once

#include "engine/core/scene.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/physics/physics_world.h"
#include "engine/loop/game_loop.h"
#include "engine/platform/platform.h"

namespace game::testing {

struct ScreenHost {
  engine::Platform platform{{true, 64, 32, "screen host"}};
  engine::Touch touch;
  engine::Keys keys;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::GameLoop loop{platform, scene, touch, keys};
};

}  // namespace game::testing
