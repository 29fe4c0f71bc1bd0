// The engine's facilities for one run of the game, owned together in the order they must die:
// the destructor first disposes the container and clears the scene, then the members go in
// reverse, so the services outlive whatever subscribed to them on every exit path, a throw too.
// The program and the benchmarks make one, then Install the game's composition root over it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/loop/game_loop.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings.h"
#include "engine/ui/ui_event_system.h"
#include "game/composition/gameplay_installer.h"

namespace game {

struct EngineHost {
  EngineHost(const engine::PlatformOptions& platformOptions, const std::string& settingsFolder)
      : platform(platformOptions), settings(settingsFolder), loop(platform, scene, touch, keys) {
    loop.SetDebugPanel(&debugPanel);
  }
  ~EngineHost() {
    container.Dispose();
    scene.Clear();
  }
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  // Binds and builds the whole game scene; the container's initialise steps come after.
  GameplayInstaller& Install(InstallOptions options) {
    installer = std::make_unique<GameplayInstaller>(
        container, EngineServices{platform, scene, touch, keys, settings, loop, templates, physics, localization, &debugPanel},
        options);
    installer->InstallBindings();
    return *installer;
  }

  engine::Platform platform;
  engine::Touch touch;
  engine::Keys keys;
  engine::Settings settings;
  engine::Templates templates;
  engine::Localization localization;
  engine::DebugPanel debugPanel;
  engine::Container container;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::ui::UIEventSystem uiEvents{scene, touch};
  engine::GameLoop loop;
  // Last, so the scene is cleared while the stand-ins it reaches are still there.
  std::unique_ptr<GameplayInstaller> installer;
};

}  // namespace game
