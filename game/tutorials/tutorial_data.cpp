/*
 * Remembers in the settings which tools' tutorials have been seen and pairs each tool with a
 * loader for its clip; building the list reads no frames, calling a loader does.
 */
#include "game/tutorials/tutorial_data.h"

#include <filesystem>

#include "engine/storage/settings.h"

namespace game {

std::string TutorialData::Key(game::ToolType toolType) { return "Tutorial_" + ToolTypeName(toolType); }

bool TutorialData::Completed(const engine::Settings& settings) const { return settings.GetInt(Key(ToolType)) == 1; }

void TutorialData::Complete(engine::Settings& settings) const {
  settings.SetInt(Key(ToolType), 1);
  settings.Save();
}

std::string TutorialClips::DefaultFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/tutorials"; }

std::vector<TutorialData> TutorialClips::All(const std::string& folder) {
  std::vector<TutorialData> tutorials;
  for (game::ToolType type : AllToolTypes) {
    // The loader captures its own copy of this path, so it still works after the caller's folder
    // string is gone.
    std::string clipFolder = (std::filesystem::path(folder) / ToolTypeName(type)).string();
    tutorials.push_back({type, [clipFolder] { return engine::VideoClip::LoadFrames(clipFolder, FrameRate); }});
  }
  return tutorials;
}

}  // namespace game
