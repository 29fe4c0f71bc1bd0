#include "game/tools/tools_data_list.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "game/tools/tool_utilities.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads one entry's fields, each required and of its type, and notices fields it does not know
// (a misspelt optional field would otherwise pass silently).
class EntryReader {
 public:
  EntryReader(const Json& entry, std::string where) : _entry(entry), _where(std::move(where)) {}

  void SetWhere(std::string where) { _where = std::move(where); }
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
    throw std::runtime_error(fmt::format("{0}: \"{1}\" {2}", _where, field, problem));
  }

  const Json& Field(const char* name) {
    auto it = _entry.find(name);
    if (it == _entry.end()) Fail(name, "is missing");
    _read.insert(name);
    return *it;
  }
  std::string String(const char* name) {
    const Json& value = Field(name);
    if (!value.is_string()) Fail(name, "must be a string");
    return value.get<std::string>();
  }
  bool Bool(const char* name) {
    const Json& value = Field(name);
    if (!value.is_boolean()) Fail(name, "must be true or false");
    return value.get<bool>();
  }
  int32_t Int(const char* name, int32_t min) {
    const Json& value = Field(name);
    if (!value.is_number_integer()) Fail(name, "must be a whole number");
    auto number = value.get<int64_t>();
    if (number < min || number > std::numeric_limits<int32_t>::max())
      Fail(name, fmt::format("must be a whole number from {0} up, not {1}", min, number));
    return static_cast<int32_t>(number);
  }
  float PositiveFloat(const char* name) {
    const Json& value = Field(name);
    if (!value.is_number()) Fail(name, "must be a number");
    auto number = value.get<double>();
    if (!(number > 0.0) || !std::isfinite(static_cast<float>(number))) Fail(name, "must be above 0");
    return static_cast<float>(number);
  }
  engine::Color Color(const char* name) { return ColorOf(Field(name), name); }
  engine::Color ColorOf(const Json& value, std::string_view name) const {
    if (!value.is_array() || value.size() != 4) Fail(name, "must be an array of four numbers (r, g, b, a)");
    std::array<float, 4> c{};
    for (size_t i = 0; i < 4; ++i) {
      if (!value[i].is_number()) Fail(name, "must be an array of four numbers (r, g, b, a)");
      auto component = value[i].get<double>();
      if (!(component >= 0.0 && component <= 1.0)) Fail(name, "components must lie in 0..1");
      c[i] = static_cast<float>(component);
    }
    return {c[0], c[1], c[2], c[3]};
  }
  void RejectUnknownFields() const {
    for (auto it = _entry.begin(); it != _entry.end(); ++it)
      if (!_read.contains(it.key())) Fail(it.key(), "is not a field of this entry");
  }

 private:
  const Json& _entry;
  std::string _where;
  std::set<std::string, std::less<>> _read;
};

GrainType ReadGrainType(EntryReader& reader) {
  std::string name = reader.String("GrainType");
  if (std::optional<GrainType> type = GrainTypeFromName(name)) return *type;
  reader.Fail("GrainType", fmt::format("names no grain kind: \"{0}\"", name));
}

Gradient ReadGradient(EntryReader& reader) {
  const Json& value = reader.Field("Gradient");
  if (!value.is_array() || value.empty()) reader.Fail("Gradient", "must be a non-empty array of colour keys");
  std::vector<Gradient::ColorKey> keys;
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& key = value[i];
    std::string field = fmt::format("Gradient[{0}]", i);
    if (!key.is_object() || key.size() != 2 || !key.contains("Time") || !key.contains("Color"))
      reader.Fail(field, "must be an object with \"Time\" and \"Color\"");
    if (!key["Time"].is_number()) reader.Fail(field + ".Time", "must be a number");
    auto time = key["Time"].get<double>();
    if (!(time >= 0.0 && time <= 1.0)) reader.Fail(field + ".Time", "must lie in 0..1");
    if (!keys.empty() && time < keys.back().Time) reader.Fail(field + ".Time", "must not come before the key above");
    keys.push_back({static_cast<float>(time), reader.ColorOf(key["Color"], field + ".Color")});
  }
  return Gradient(std::move(keys));
}

std::unique_ptr<ToolData> ReadSandToolData(EntryReader& reader) {
  auto data = std::make_unique<SandToolData>();
  data->GrainType = ReadGrainType(reader);
  data->Gradient = ReadGradient(reader);
  data->DropCountMin = reader.Int("DropCountMin", 1);
  data->DropCountMax = reader.Int("DropCountMax", 1);
  if (data->DropCountMax < data->DropCountMin) reader.Fail("DropCountMax", "must not be below \"DropCountMin\"");
  data->DropRadius = reader.PositiveFloat("DropRadius");
  data->FillRadius = reader.Bool("FillRadius");
  data->FillLine = reader.Bool("FillLine");
  return data;
}

std::unique_ptr<ToolData> ReadEntry(const Json& entry, const std::string& where) {
  if (!entry.is_object()) throw std::runtime_error(where + ": must be an object");
  EntryReader reader(entry, where);
  std::string name = reader.String("ToolType");
  std::optional<ToolType> type = ToolTypeFromName(name);
  if (!type) reader.Fail("ToolType", fmt::format("names no tool: \"{0}\"", name));
  reader.SetWhere(fmt::format("{0} ({1})", where, name));

  bool sandTool = Utilities::IsSandTool(*type);
  std::unique_ptr<ToolData> data = sandTool ? ReadSandToolData(reader) : std::make_unique<ToolData>();
  data->ToolType = *type;
  data->Icon = reader.String("Icon");
  if (data->Icon.empty()) reader.Fail("Icon", "must name a picture");
  data->IconTint = reader.Color("IconTint");
  data->SpawnOnUse = reader.String("SpawnOnUse");
  // Touch routing tries the template first, so only placed-object tools may have one.
  bool placesObject = Utilities::PlacesObject(*type);
  if (placesObject && data->SpawnOnUse.empty()) reader.Fail("SpawnOnUse", "must name the template this tool places");
  if (!placesObject && !data->SpawnOnUse.empty())
    reader.Fail("SpawnOnUse", "must be empty for a tool that places nothing");
  data->ShowUseCount = reader.Bool("ShowUseCount");
  data->PlaySoundsOnSpawn = reader.Bool("PlaySoundsOnSpawn");
  data->PlaySoundsOnUse = reader.Bool("PlaySoundsOnUse");
  reader.RejectUnknownFields();
  return data;
}

Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open file");
  Json root = Json::parse(in, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error(path + ": not valid JSON");
  return root;
}

}  // namespace

const ToolData* ToolsDataList::GetToolDataByType(ToolType toolType) const {
  for (const auto& data : ToolDatas)
    if (data->ToolType == toolType) return data.get();
  engine::Log::Error("No ToolData for type {0} found", ToolTypeName(toolType));
  return nullptr;
}

ToolsDataList ToolsDataList::LoadFile(const std::string& path) {
  Json root = ReadJson(path);
  if (!root.is_object()) throw std::runtime_error(path + ": must hold an object with \"ToolDatas\"");
  auto entries = root.find("ToolDatas");
  if (entries == root.end() || !entries->is_array())
    throw std::runtime_error(path + ": \"ToolDatas\" must be an array");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "ToolDatas")
      throw std::runtime_error(path + ": \"" + it.key() + "\" is not a field of the catalogue");

  ToolsDataList list;
  for (size_t i = 0; i < entries->size(); ++i) {
    std::string where = fmt::format("{0}: entry {1}", path, i);
    std::unique_ptr<ToolData> data = ReadEntry((*entries)[i], where);
    for (const auto& earlier : list.ToolDatas)
      if (earlier->ToolType == data->ToolType)
        throw std::runtime_error(
            fmt::format("{0} ({1}): \"ToolType\" is listed twice", where, ToolTypeName(data->ToolType)));
    list.ToolDatas.push_back(std::move(data));
  }
  for (ToolType type : AllToolTypes) {
    bool found = false;
    for (const auto& data : list.ToolDatas) found = found || data->ToolType == type;
    if (!found)
      throw std::runtime_error(fmt::format("{0}: \"ToolDatas\" has no entry for {1}", path, ToolTypeName(type)));
  }
  return list;
}

std::string ToolsDataList::DefaultPath() { return engine::ContentFolder() + "/tools.json"; }

}  // namespace game
