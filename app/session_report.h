// What a run's report says of the game at its end: the screen, the bodies, the grains, and for a
// level its state, missions, tools and the cat; for the map the button its cat is at.
#pragma once

#include <optional>
#include <string>

#include "game/shell/flow/game_flow_controller.h"

namespace engine {
class Container;
class Scene;
}  // namespace engine
namespace game {
class GameplayInstaller;
}

namespace app {

class RunReport;

// The flow's screen as reports name it: "title", "map", "game", "story", "sandbox" or "none".
const char* ScreenName(game::GameFlowController::Screen screen);

class SessionReport {
 public:
  // bareScreen names a scene outside the flow ("sandbox", "gallery"); empty means the flow's screen.
  // levelAsked: the level the run was asked for. A missing one reports level null; one the game has
  // left since (a finished level goes back to the map) reports its stored result.
  static void Fill(RunReport& report, long long frames, engine::Scene& scene, engine::Container& container,
                   const game::GameplayInstaller* installer, const std::string& bareScreen,
                   std::optional<int> levelAsked);
};

}  // namespace app
