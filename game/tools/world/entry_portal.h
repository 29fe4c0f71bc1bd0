// The entry portal: the target entering it comes out of the level's exit portal at once, with its
// speed kept and turned along the exit's axis. Other bodies pass through untouched.
#pragma once

#include "engine/core/weak_ref.h"
#include "game/services/game_sounds.h"
#include "game/tools/tool_world_object.h"

namespace engine {
class Collider2D;
}

namespace game {

class ExitPortal;

class EntryPortal : public ToolWorldObject {
 public:
  static constexpr const char* MissingExitPortalError = "Exit portal is missing";

  // Also takes the sounds when bound, a silent stand-in otherwise.
  void Inject(engine::Container& container) override;

  // The exit found when the portal started; null before that or once the exit is gone.
  ExitPortal* GetExitPortal() const { return _exitPortal.Get(); }

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  static ExitPortal* FindExitPortal(const engine::Scene& scene);

  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::WeakRef<ExitPortal> _exitPortal;
};

}  // namespace game
