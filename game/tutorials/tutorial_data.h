// One tool's tutorial: the tool and its clip, and whether the player has seen it (stored as 1
// under "Tutorial_<tool name>"). Clips are loaded only while shown: a whole clip is tens of
// megabytes of frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/video/video_clip.h"
#include "game/tools/tool_type.h"

namespace engine {
class Settings;
}

namespace game {

struct TutorialData {
  game::ToolType ToolType = game::ToolType::Bomb;
  // Throws std::runtime_error naming the file when the clip cannot be read.
  std::function<engine::VideoClip()> VideoClip;

  static std::string Key(game::ToolType toolType);
  bool Completed(const engine::Settings& settings) const;
  void Complete(engine::Settings& settings) const;
};

// The recorded clips, one folder of frames per tool under `folder`/<tool name>/.
struct TutorialClips {
  static constexpr float FrameRate = 15.0F;
  static constexpr int Width = 480;
  static constexpr int Height = 222;

  static std::string DefaultFolder();
  // Every tool's tutorial, in the order a level's toolbox is searched for one.
  static std::vector<TutorialData> All(const std::string& folder);
};

}  // namespace game
