// How one tool's tutorial clip is made: a small scene (a level file), its theme, the action script
// that plays it, and the frames of the run that become the clip. The recipe is itself the script
// (content/tutorials/<Tool>.json): the other fields ride along beside "actions".
//
//   {"scene": "bomb.scene.json", "theme": "Meadow", "record": {"from": 20, "seconds": 6},
//    "actions": [{"frame": 40, "select": "Bomb"}, ...]}
//
// The run goes at 30 frames a second; the clip keeps every second frame from "from" on.
#pragma once

#include <string>

#include "game/level/loading/level_data.h"
#include "game/level/themes/level_theme.h"
#include "game/tools/tool_type.h"

namespace app {

struct TutorialRecipe {
  static constexpr int RunFramesPerClipFrame = 2;
  // Scene levels are never in the level list: their ids stay clear of it.
  static constexpr int SceneLevelId = 900;

  game::ToolType tool = game::ToolType::Bomb;
  std::string path;
  std::string scenePath;
  game::LevelTheme theme = game::LevelTheme::Meadow;
  long long firstFrame = 0;
  long long clipFrames = 0;

  static std::string Folder();
  static std::string PathOf(game::ToolType tool);
  // Throws std::runtime_error naming the file and the field.
  static TutorialRecipe Load(game::ToolType tool, const std::string& path);
  // Throws std::invalid_argument for a name that is no tool.
  static game::ToolType ToolFromName(const std::string& name);

  game::LevelData SceneLevel() const;
  long long LastRunFrame() const { return firstFrame + (clipFrames - 1) * RunFramesPerClipFrame; }
};

}  // namespace app
