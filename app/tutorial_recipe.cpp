#include "app/tutorial_recipe.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/content_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double RunFrameRate = 30.0;
constexpr double MinSeconds = 4.0;
constexpr double MaxSeconds = 8.0;

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw std::runtime_error(path + ": " + problem);
}

}  // namespace

std::string TutorialRecipe::Folder() { return engine::ContentFolder() + "/tutorials"; }

std::string TutorialRecipe::PathOf(game::ToolType tool) {
  return (fs::path(Folder()) / (game::ToolTypeName(tool) + ".json")).string();
}

game::ToolType TutorialRecipe::ToolFromName(const std::string& name) {
  std::optional<game::ToolType> tool = game::ToolTypeFromName(name);
  if (!tool)
    throw std::invalid_argument("there is no tool \"" + name +
                                "\" (Bomb, Mine, Portal, Attractor, Sand, Acid, Water, Lava, Eraser)");
  return *tool;
}

TutorialRecipe TutorialRecipe::Load(game::ToolType tool, const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot read the tutorial recipe");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) Fail(path, "a tutorial recipe must be a JSON object");
  TutorialRecipe recipe;
  recipe.tool = tool;
  recipe.path = path;
  if (!root.contains("scene") || !root["scene"].is_string()) Fail(path, "\"scene\" must name the scene's level file");
  recipe.scenePath = (fs::path(path).parent_path() / root["scene"].get<std::string>()).string();
  if (!fs::is_regular_file(recipe.scenePath)) Fail(path, "\"scene\": there is no file " + recipe.scenePath);
  if (root.contains("theme")) {
    std::optional<game::LevelTheme> theme =
        root["theme"].is_string() ? game::LevelThemeFromName(root["theme"].get<std::string>()) : std::nullopt;
    if (!theme) Fail(path, "\"theme\" must name a theme such as \"Meadow\"");
    recipe.theme = *theme;
  }
  const nlohmann::json& record = root.value("record", nlohmann::json());
  if (!record.is_object() || !record.contains("from") || !record["from"].is_number_integer() ||
      record["from"].get<long long>() < 0)
    Fail(path, "\"record\" needs \"from\", the first recorded frame (0 or more)");
  if (!record.contains("seconds") || !record["seconds"].is_number() || record["seconds"].get<double>() < MinSeconds ||
      record["seconds"].get<double>() > MaxSeconds)
    Fail(path, "\"record\": \"seconds\" must be from 4 to 8");
  recipe.firstFrame = record["from"].get<long long>();
  double clipRate = RunFrameRate / RunFramesPerClipFrame;
  recipe.clipFrames = std::llround(record["seconds"].get<double>() * clipRate);
  return recipe;
}

game::LevelData TutorialRecipe::SceneLevel() const {
  game::LevelData level;
  // An absolute path: the list's folder does not apply to it.
  level.LevelReference = fs::absolute(scenePath).string();
  level.LevelId = SceneLevelId + static_cast<int>(tool) % 100;
  // A scene has no star to collect: its one challenge asks nothing.
  level.Missions.ChallengeType = game::MissionChallengeType::ToolsUsage;
  level.Missions.ChallengeToolsUsage = game::MissionChallengeToolsUsageData{};
  return level;
}

}  // namespace app
