/*
 * Turns the text of the level list into numbered entries and answers lookups by position. Parse
 * checks the root fields, reads each entry through ReadLevel and ReadMissions, gathers the
 * failures into one exception and only then builds the list, whose constructor numbers the
 * entries. Templates are opened only by CheckTemplates, so a list can load while a level it names
 * cannot. An empty entry stays in the vector as nullopt, which keeps position and id equal.
 */
#include "game/level/loading/levels_list.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "game/level/loading/level_json.h"
#include "game/level/loading/level_template.h"

namespace game {
namespace {

using engine::JsonElement;
using Json = nlohmann::json;

// A day bounds the timer: anything longer is a typo, and a huge value would become infinity as a float.
constexpr double MaxTimeRequired = 86400.0;

// Compares as a double, before narrowing to float. Both ends pass: 0 and 86400 are accepted,
// 86400.5 is refused.
float ReadSeconds(const JsonElement& missions) {
  const Json& value = missions.Require("TimeRequired");
  if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > MaxTimeRequired)
    missions.FailField("TimeRequired", "must be a number of seconds from 0 to 86400");
  return value.get<float>();
}

// Called only for a ToolsUsage challenge, so a StarOnMap entry may leave the field out. The index
// goes into the error's place: a bad second limit is reported under "ChallengeToolsUsage" 1.
MissionChallengeToolsUsageData ReadToolsUsage(const JsonElement& missions) {
  const Json& limits = missions.Require("ChallengeToolsUsage");
  if (!limits.is_array() || limits.empty())
    missions.FailField("ChallengeToolsUsage", "must list at least one tool limit for a ToolsUsage challenge");
  MissionChallengeToolsUsageData usage;
  for (size_t i = 0; i < limits.size(); ++i)
    usage.ToolsUsage.push_back(
        level_json::ReadLevelToolData(limits[i], missions.Where() + ": \"ChallengeToolsUsage\" " + std::to_string(i)));
  return usage;
}

LevelMissions ReadMissions(const JsonElement& entry) {
  JsonElement missions = entry.Child(entry.Require("Missions"), "\"Missions\"");
  missions.RequireObject();
  LevelMissions result;
  result.TimeRequired = ReadSeconds(missions);
  const Json& challenge = missions.Require("ChallengeType");
  // A value that is not a string must not reach get: the JSON library's type error is no
  // std::runtime_error and would slip past the catch in Parse.
  std::string name = challenge.is_string() ? challenge.get<std::string>() : "";
  if (name == "StarOnMap") {
    result.ChallengeType = MissionChallengeType::StarOnMap;
  } else if (name == "ToolsUsage") {
    result.ChallengeType = MissionChallengeType::ToolsUsage;
    result.ChallengeToolsUsage = ReadToolsUsage(missions);
  } else {
    missions.FailField("ChallengeType", "must be \"StarOnMap\" or \"ToolsUsage\"");
  }
  return result;
}

LevelData ReadLevel(const JsonElement& entry) {
  entry.RequireObject("must be an object or null");
  LevelData level;
  const Json& reference = entry.Require("LevelReference");
  if (!reference.is_string() || reference.get<std::string>().empty())
    entry.FailField("LevelReference", "must name the level's template file");
  level.LevelReference = reference.get<std::string>();
  // References stay inside the content folder.
  std::filesystem::path path(level.LevelReference);
  // Joining an absolute path in TemplatePath would drop the folder altogether. The search for ".."
  // runs on the raw text, so a name like a..b.json is refused too.
  if (path.is_absolute() || level.LevelReference.find("..") != std::string::npos)
    entry.FailField("LevelReference", "must be a file name inside the levels folder");
  level.Missions = ReadMissions(entry);
  return level;
}

}  // namespace

LevelsList::LevelsList(game::WorldType worldType, std::vector<std::optional<LevelData>> levels)
    : _worldType(worldType), _levels(std::move(levels)) {
  // Any LevelId or WorldType the caller had set is overwritten here.
  NumberEntries();
}

std::string LevelsList::DefaultPath() { return engine::ContentFolder() + "/levels/levels.json"; }

LevelsList LevelsList::LoadFile(const std::string& path) { return Parse(level_json::ReadText(path), path); }

LevelsList LevelsList::Parse(const std::string& text, const std::string& path) {
  Json json = level_json::ParseText(text, path);
  JsonElement root(json, path);
  root.RequireObject("must be an object with \"WorldType\" and \"Levels\"");
  if (root.Require("WorldType") != "World1") root.FailField("WorldType", "must be \"World1\"");
  const Json& levels = root.Require("Levels");
  if (!levels.is_array()) root.FailField("Levels", "must be an array");
  std::vector<std::optional<LevelData>> entries;
  // Every broken entry is named at once, so an author mends the file in one go.
  std::string problems;
  for (size_t i = 0; i < levels.size(); ++i) {
    // The slot is added before the entry is read, so positions in entries match the file even for
    // a null or broken entry.
    entries.emplace_back();
    if (levels[i].is_null()) continue;
    try {
      entries.back() = ReadLevel(root.Child(levels[i], "level " + std::to_string(i)));
    } catch (const std::runtime_error& ex) {
      problems += (problems.empty() ? "" : "\n") + std::string(ex.what());
    }
  }
  if (!problems.empty()) throw std::runtime_error(problems);
  LevelsList list(game::WorldType::World1, std::move(entries));
  // Only a list made here gets a folder. One built straight from a vector keeps it empty, and
  // TemplatePath then yields the bare reference.
  list._folder = std::filesystem::path(path).parent_path().string();
  return list;
}

std::vector<std::string> LevelsList::CheckTemplates() const {
  std::vector<std::string> problems;
  for (const auto& level : _levels) {
    if (!level) continue;
    try {
      LevelTemplate::LoadFile(TemplatePath(*level));
    } catch (const std::runtime_error& ex) {
      problems.push_back("level " + std::to_string(level->LevelId) + " cannot be played: " + ex.what());
    }
  }
  return problems;
}

// Empty slots are skipped without closing the gap: for entries A, null, B the ids are 0 and 2.
void LevelsList::NumberEntries() {
  for (size_t i = 0; i < _levels.size(); ++i) {
    if (!_levels[i]) continue;
    _levels[i]->LevelId = static_cast<int32_t>(i);
    _levels[i]->WorldType = _worldType;
  }
}

// The range is tested before the cast, so a negative id never turns into a huge index. The pointer
// refers to the list's own storage and must not outlive it.
const LevelData* LevelsList::Find(int32_t levelId) const {
  if (levelId < 0 || levelId >= Count() || !_levels[static_cast<size_t>(levelId)]) return nullptr;
  return &*_levels[static_cast<size_t>(levelId)];
}

std::string LevelsList::TemplatePath(const LevelData& level) const {
  return (std::filesystem::path(_folder) / level.LevelReference).string();
}

// Unlike Find, this does not check the range: index must lie from 0 to Count() - 1.
std::optional<LevelEntry> LevelsList::Entry(int index) const {
  const auto& level = _levels[static_cast<size_t>(index)];
  if (!level) return std::nullopt;
  return LevelEntry{level->WorldType, level->LevelId};
}

}  // namespace game
