/*
 * Turns the experience file into a checked table. Load rejects unknown fields first, then reads
 * the thresholds and the worth of one star, and hands both to the constructor, which only adds up
 * the total. Sums are kept in 64 bits throughout, so an oversized total can be noticed or clamped
 * before it is narrowed to 32.
 */
#include "game/level/progress/player_experience_settings.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"

namespace game {
namespace {

// Held as 64 bits so that it compares directly with the 64-bit sums.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// A whole number in 1 .. 2^31 - 1, or none.
std::optional<int32_t> PositiveInt32(const nlohmann::json& value) {
  std::optional<int64_t> number = engine::JsonWholeNumber(value, 1, Int32Max);
  return number ? std::optional<int32_t>(static_cast<int32_t>(*number)) : std::nullopt;
}

std::vector<int32_t> ReadExperienceList(const engine::JsonElement& root) {
  const nlohmann::json& entries = root.Require("ExperienceList");
  if (!entries.is_array() || entries.empty()) root.FailField("ExperienceList", "must be a non-empty array");
  std::vector<int32_t> list;
  int64_t sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string where = "\"ExperienceList\" entry " + std::to_string(i);
    std::optional<int32_t> entry = PositiveInt32(entries[i]);
    if (!entry) root.Fail(where + " must be a whole number from 1 to " + std::to_string(Int32Max));
    // Equal neighbours pass: 1000, 1000, 1500 is accepted, while 1000, 900 is refused at entry 1.
    if (!list.empty() && *entry < list.back())
      root.Fail(where + " (" + std::to_string(*entry) + ") is smaller than the entry before it (" +
                std::to_string(list.back()) + ")");
    sum += *entry;
    // Checked after each addition, so the sum never goes further than one entry past the 32-bit
    // limit, far from overflowing 64 bits.
    if (sum > Int32Max) root.FailField("ExperienceList", "adds up to more than " + std::to_string(Int32Max));
    list.push_back(*entry);
  }
  return list;
}

int32_t ReadExperiencePerTask(const engine::JsonElement& root) {
  const nlohmann::json* value = root.Find("ExperiencePerTask");
  // Only an absent field takes the default; one that is present but invalid is an error, not a
  // fallback to 500.
  if (value == nullptr) return PlayerExperienceSettings::DefaultExperiencePerTask;
  std::optional<int32_t> perTask = PositiveInt32(*value);
  if (!perTask) root.FailField("ExperiencePerTask", "must be a whole number from 1 to " + std::to_string(Int32Max));
  return *perTask;
}

}  // namespace

PlayerExperienceSettings::PlayerExperienceSettings(std::vector<int32_t> experienceList, int32_t experiencePerTask)
    : _experienceList(std::move(experienceList)), _experiencePerTask(experiencePerTask) {
  // The int64_t start value sets the type accumulate adds in; a plain 0 would add in int and could
  // overflow before the clamp. The clamp matters for tables built directly, since Load has already
  // bounded the sum.
  int64_t sum = std::accumulate(_experienceList.begin(), _experienceList.end(), int64_t{0});
  _maxExp = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), Int32Max));
}

std::string PlayerExperienceSettings::DefaultPath() { return engine::ContentFolder() + "/experience.json"; }

PlayerExperienceSettings PlayerExperienceSettings::Load(const std::string& path) {
  nlohmann::json json = engine::LoadJsonFile(path);
  engine::JsonElement root(json, path);
  root.RequireObject("must hold an object with \"ExperienceList\"");
  // Without this check a misspelled optional ExperiencePerTask would go unnoticed and the default
  // would be used.
  root.OnlyFields({"ExperienceList", "ExperiencePerTask"}, [](const std::string& key) {
    return "unknown field " + engine::JsonQuoted(key) + " (MaxExp and MaxLevel are computed, not authored)";
  });
  std::vector<int32_t> list = ReadExperienceList(root);
  return PlayerExperienceSettings(std::move(list), ReadExperiencePerTask(root));
}

}  // namespace game
