// A page of the debug panel as a scene component: while it is active its option container (made
// on the first activation, its references filled by the container) is registered with the panel;
// while it is inactive it is not. Without a panel bound it does nothing.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/debug/debug_panel.h"
#include "engine/di/injectable.h"

namespace game {

class DebugOptionsBehaviour : public engine::Component, public engine::Injectable {
 public:
  void Inject(engine::Container& container) override;
  const engine::DebugOptionContainer* OptionContainer() const { return _container.get(); }

 protected:
  virtual std::unique_ptr<engine::DebugOptionContainer> CreateContainer() = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Container* _diContainer = nullptr;
  engine::DebugPanel* _panel = nullptr;
  std::unique_ptr<engine::DebugOptionContainer> _container;
};

// The game's own page (GameOptions).
class DebugGameOptions : public DebugOptionsBehaviour {
 protected:
  std::unique_ptr<engine::DebugOptionContainer> CreateContainer() override;
};

}  // namespace game
