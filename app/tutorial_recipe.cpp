/*
 * Turns a tool's JSON file into a checked recipe for its tutorial clip, and the recipe into a
 * level to play. PathOf gives the file's place under the content folder, and Load reads it field
 * by field, throwing at the first bad one, so a returned recipe has an existing scene file and a
 * clip of 60 to 120 frames. SceneLevel then needs the scene path and tool that Load filled in.
 */
#include "app/tutorial_recipe.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double RunFrameRate = 30.0;
constexpr double MinSeconds = 4.0;
constexpr double MaxSeconds = 8.0;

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
  const char* notObject = "a tutorial recipe must be a JSON object";
  nlohmann::json json = engine::LoadJsonFile(path, {.cannotOpen = "cannot read the tutorial recipe", .notJson = notObject});
  engine::JsonElement root(json, path);
  root.RequireObject(notObject);
  TutorialRecipe recipe;
  recipe.tool = tool;
  recipe.path = path;
  const nlohmann::json* scene = root.Find("scene");
  if (scene == nullptr || !scene->is_string()) root.FailField("scene", "must name the scene's level file");
  // The scene's name is taken relative to the recipe's own folder, not the working directory.
  recipe.scenePath = (fs::path(path).parent_path() / scene->get<std::string>()).string();
  if (!fs::is_regular_file(recipe.scenePath)) root.Fail("\"scene\": there is no file " + recipe.scenePath);
  if (const nlohmann::json* name = root.Find("theme")) {
    // A theme that is not a string ends as nullopt, like an unknown name, and fails below; leaving
    // the field out keeps Meadow.
    std::optional<game::LevelTheme> theme = name->is_string() ? game::LevelThemeFromName(name->get<std::string>()) : std::nullopt;
    if (!theme) root.FailField("theme", "must name a theme such as \"Meadow\"");
    recipe.theme = *theme;
  }
  // Stands in for a missing "record" as a JSON null.
  static const nlohmann::json none;
  const nlohmann::json* recordValue = root.Find("record");
  engine::JsonElement record = root.Child(recordValue != nullptr ? *recordValue : none, "\"record\"");
  const nlohmann::json* first = record.Find("from");
  std::optional<int64_t> from = first != nullptr ? engine::JsonWholeNumber(*first, 0, INT64_MAX) : std::nullopt;
  if (!from) root.FailField("record", "needs \"from\", the first recorded frame (0 or more)");
  const nlohmann::json* seconds = record.Find("seconds");
  // The type is tested before the value is read, because get<double>() on a string would throw the
  // JSON library's own error, without the field's name.
  if (seconds == nullptr || !seconds->is_number() || seconds->get<double>() < MinSeconds || seconds->get<double>() > MaxSeconds)
    record.FailField("seconds", "must be from 4 to 8");
  recipe.firstFrame = *from;
  double clipRate = RunFrameRate / RunFramesPerClipFrame;
  // At 30 / 2 = 15 clip frames a second, 6 seconds give 90 frames; from frame 20, the last one is
  // run frame 20 + 89 * 2 = 198.
  recipe.clipFrames = std::llround(seconds->get<double>() * clipRate);
  return recipe;
}

game::LevelData TutorialRecipe::SceneLevel() const {
  game::LevelData level;
  // An absolute path: the list's folder does not apply to it.
  level.LevelReference = fs::absolute(scenePath).string();
  // The remainder keeps ids within 900 to 999, one for each tool while there are at most 100.
  level.LevelId = SceneLevelId + static_cast<int>(tool) % 100;
  // A scene has no star to collect: its one challenge asks nothing.
  level.Missions.ChallengeType = game::MissionChallengeType::ToolsUsage;
  level.Missions.ChallengeToolsUsage = game::MissionChallengeToolsUsageData{};
  return level;
}

}  // namespace app
