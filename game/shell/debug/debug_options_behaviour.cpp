/*
 * Inject keeps the container and the optional panel, OnEnable makes the options page and registers
 * it, and OnDisable takes it off the panel.
 */
#include "game/shell/debug/debug_options_behaviour.h"

#include "engine/di/container.h"
#include "game/shell/debug/game_options.h"

namespace game {

void DebugOptionsBehaviour::Inject(engine::Container& container) {
  _diContainer = &container;
  _panel = container.TryResolve<engine::DebugPanel>();
}

void DebugOptionsBehaviour::OnEnable() {
  // Before Inject there is nothing to fill the page's references with, so none is made.
  if (_diContainer == nullptr) return;
  // The page outlives OnDisable, so a later activation registers the same object again.
  if (!_container) {
    _container = CreateContainer();
    _diContainer->Inject(*_container);
  }
  if (_panel != nullptr) _panel->RegisterOptionContainer(*_container);
}

void DebugOptionsBehaviour::OnDisable() {
  if (_panel != nullptr && _container) _panel->UnregisterOptionContainer(*_container);
}

std::unique_ptr<engine::DebugOptionContainer> DebugGameOptions::CreateContainer() {
  return std::make_unique<GameOptions>();
}

}  // namespace game
