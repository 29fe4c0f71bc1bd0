// The game screen as `sandcat --level N` opens it: the level-play services bound in the
// container (tool catalogue, toolbox, undo, progress, experience, analytics, the level list),
// the backdrop, and a LevelsManager that loads level N.
#pragma once

#include <string>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace game {

class LevelsManager;

class LevelScreen {
 public:
  // Loads the content files; throws std::runtime_error naming a broken file and its field.
  static void BindServices(engine::Container& container);
  // The services of level play over content bound already (the tool catalogue, the level list as
  // LevelsList and LevelEntries, the experience table, the settings): analytics, undo, the
  // toolbox, progress, experience and the progress tracker.
  static void BindPlayServices(engine::Container& container);
  // The screen's object with its LevelsManager, loading the level of that id. Throws
  // std::runtime_error when the list has no such level.
  static LevelsManager& Open(engine::Container& container, engine::Scene& scene, int levelId);
};

}  // namespace game
