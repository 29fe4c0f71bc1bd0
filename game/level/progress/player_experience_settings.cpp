#include "game/level/progress/player_experience_settings.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "engine/core/content_folder.h"

namespace game {
namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
  throw std::runtime_error(path + ": " + problem);
}

// A whole number in 1 .. 2^31 - 1, or none.
std::optional<int32_t> PositiveInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v >= 1 && v <= static_cast<uint64_t>(Int32Max)) return static_cast<int32_t>(v);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v >= 1 && v <= Int32Max) return static_cast<int32_t>(v);
  }
  return std::nullopt;
}

std::vector<int32_t> ReadExperienceList(const nlohmann::json& root, const std::string& path) {
  auto it = root.find("ExperienceList");
  if (it == root.end()) Refuse(path, "\"ExperienceList\" is missing");
  if (!it->is_array() || it->empty()) Refuse(path, "\"ExperienceList\" must be a non-empty array");
  std::vector<int32_t> list;
  int64_t sum = 0;
  for (size_t i = 0; i < it->size(); ++i) {
    std::string where = "\"ExperienceList\" entry " + std::to_string(i);
    std::optional<int32_t> entry = PositiveInt32((*it)[i]);
    if (!entry) Refuse(path, where + " must be a whole number from 1 to " + std::to_string(Int32Max));
    if (!list.empty() && *entry < list.back())
      Refuse(path, where + " (" + std::to_string(*entry) + ") is smaller than the entry before it (" +
                       std::to_string(list.back()) + ")");
    sum += *entry;
    if (sum > Int32Max) Refuse(path, "\"ExperienceList\" adds up to more than " + std::to_string(Int32Max));
    list.push_back(*entry);
  }
  return list;
}

int32_t ReadExperiencePerTask(const nlohmann::json& root, const std::string& path) {
  auto it = root.find("ExperiencePerTask");
  if (it == root.end()) return PlayerExperienceSettings::DefaultExperiencePerTask;
  std::optional<int32_t> value = PositiveInt32(*it);
  if (!value) Refuse(path, "\"ExperiencePerTask\" must be a whole number from 1 to " + std::to_string(Int32Max));
  return *value;
}

}  // namespace

PlayerExperienceSettings::PlayerExperienceSettings(std::vector<int32_t> experienceList, int32_t experiencePerTask)
    : _experienceList(std::move(experienceList)), _experiencePerTask(experiencePerTask) {
  int64_t sum = std::accumulate(_experienceList.begin(), _experienceList.end(), int64_t{0});
  _maxExp = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), Int32Max));
}

std::string PlayerExperienceSettings::DefaultPath() { return engine::ContentFolder() + "/experience.json"; }

PlayerExperienceSettings PlayerExperienceSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) Refuse(path, "cannot open file");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) Refuse(path, "not valid JSON");
  if (!root.is_object()) Refuse(path, "must hold an object with \"ExperienceList\"");
  for (const auto& [key, value] : root.items())
    if (key != "ExperienceList" && key != "ExperiencePerTask")
      Refuse(path, "unknown field \"" + key + "\" (MaxExp and MaxLevel are computed, not authored)");
  std::vector<int32_t> list = ReadExperienceList(root, path);
  return PlayerExperienceSettings(std::move(list), ReadExperiencePerTask(root, path));
}

}  // namespace game
