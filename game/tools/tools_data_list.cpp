/*
 * Turns a JSON tool catalogue into ToolData objects and stops with an exception at the first
 * problem. LoadFile checks the root and hands each array element to ReadEntry, which reads the
 * tool type first, because the type decides whether sand fields are expected and whether a
 * template name is needed. An entry's reads go through one EntryReader, which remembers the names
 * asked for, so the check for unknown fields has to follow the last read. Once the entries are in,
 * LoadFile confirms that no tool type was left out.
 */
#include "game/tools/tools_data_list.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"
#include "game/tools/tool_utilities.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads one entry's fields, each required and of its type, and notices fields it does not know
// (a misspelt optional field would otherwise pass silently).
class EntryReader {
 public:
  explicit EntryReader(engine::JsonElement entry) : _entry(std::move(entry)) {}

  // Rebuilds the element over the same value with the label added to its location, so later
  // failures also name the tool. The names already read are kept.
  void SetWhere(std::string_view label) { _entry = engine::JsonElement(_entry.Value(), _entry.Where() + std::string(label)); }
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const { _entry.FailField(field, problem); }

  const Json& Field(const char* name) {
    // Recorded here so that RejectUnknownFields accepts the name; a field read without this method
    // would be reported as unknown.
    _read.insert(name);
    return _entry.Require(name);
  }
  std::string String(const char* name) {
    const Json& value = Field(name);
    if (!value.is_string()) Fail(name, "must be a string");
    return value.get<std::string>();
  }
  bool Bool(const char* name) { return _entry.Bool(Field(name), name); }
  int32_t Int(const char* name, int32_t min) {
    const Json& value = Field(name);
    // 3.0 is refused here: the JSON library stores it as a floating-point number, not an integer.
    if (!value.is_number_integer()) Fail(name, "must be a whole number");
    // The range is tested before the conversion below, which narrows without a check: 4294967297
    // would otherwise arrive as 1.
    if (!engine::JsonWholeNumber(value, min, std::numeric_limits<int32_t>::max()))
      Fail(name, fmt::format("must be a whole number from {0} up, not {1}", min, value.dump()));
    return value.get<int32_t>();
  }
  float PositiveFloat(const char* name) {
    const Json& value = Field(name);
    if (!value.is_number()) Fail(name, "must be a number");
    auto number = value.get<double>();
    // Tested again as a float, since 1e39 is a finite double but too large for the float that is
    // returned.
    if (!(number > 0.0) || !std::isfinite(static_cast<float>(number))) Fail(name, "must be above 0");
    return static_cast<float>(number);
  }
  engine::Color Color(const char* name) { return ColorOf(Field(name), name); }
  // Takes the value itself, so ReadGradient can pass a nested colour with a label such as
  // "Gradient[2].Color" that is no field of the entry.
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
    // Looks at the entry's own keys only; keys nested in a gradient are checked by ReadGradient.
    for (auto it = _entry.Value().begin(); it != _entry.Value().end(); ++it)
      if (!_read.contains(it.key())) Fail(it.key(), "is not a field of this entry");
  }

 private:
  engine::JsonElement _entry;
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
    // Exactly two keys with both names present leaves no room for a third, misspelt or not.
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
  // Each count is already at least 1 here; equal counts are accepted.
  if (data->DropCountMax < data->DropCountMin) reader.Fail("DropCountMax", "must not be below \"DropCountMin\"");
  data->DropRadius = reader.PositiveFloat("DropRadius");
  data->FillRadius = reader.Bool("FillRadius");
  data->FillLine = reader.Bool("FillLine");
  return data;
}

std::unique_ptr<ToolData> ReadEntry(const engine::JsonElement& entry) {
  entry.RequireObject();
  EntryReader reader(entry);
  std::string name = reader.String("ToolType");
  std::optional<ToolType> type = ToolTypeFromName(name);
  if (!type) reader.Fail("ToolType", fmt::format("names no tool: \"{0}\"", name));
  reader.SetWhere(fmt::format(" ({0})", name));

  bool sandTool = Utilities::IsSandTool(*type);
  // Only the sand branch reads the sand fields, so a "DropRadius" in another tool's entry stays
  // unread and fails as unknown below.
  std::unique_ptr<ToolData> data = sandTool ? ReadSandToolData(reader) : std::make_unique<ToolData>();
  data->ToolType = *type;
  data->Icon = reader.String("Icon");
  if (data->Icon.empty()) reader.Fail("Icon", "must name a picture");
  data->IconTint = reader.Color("IconTint");
  // Required even when it has to be empty: a tool that places nothing must spell out "".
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

}  // namespace

// Scans in list order. The pointer belongs to the list, so callers must not delete it or keep it
// past the list's life.
const ToolData* ToolsDataList::GetToolDataByType(ToolType toolType) const {
  for (const auto& data : ToolDatas)
    if (data->ToolType == toolType) return data.get();
  engine::Log::Error("No ToolData for type {0} found", ToolTypeName(toolType));
  return nullptr;
}

ToolsDataList ToolsDataList::LoadFile(const std::string& path) {
  Json json = engine::LoadJsonFile(path);
  engine::JsonElement root(json, path);
  root.RequireObject("must hold an object with \"ToolDatas\"");
  const Json* entries = root.Find("ToolDatas");
  if (entries == nullptr || !entries->is_array()) root.FailField("ToolDatas", "must be an array");
  root.OnlyFields({"ToolDatas"}, [](const std::string& name) { return engine::JsonQuoted(name) + " is not a field of the catalogue"; });

  ToolsDataList list;
  root.Each(*entries, "ToolDatas", "entry", [&list](const engine::JsonElement& entry) {
    std::unique_ptr<ToolData> data = ReadEntry(entry);
    // Compares with the entries read so far, so the error points at the second of two duplicates.
    for (const auto& earlier : list.ToolDatas)
      if (earlier->ToolType == data->ToolType)
        engine::JsonFail(fmt::format("{0} ({1})", entry.Where(), ToolTypeName(data->ToolType)), "\"ToolType\" is listed twice");
    list.ToolDatas.push_back(std::move(data));
  });
  // With duplicates refused above, finding each type here means exactly one entry per type.
  for (ToolType type : AllToolTypes) {
    bool found = false;
    for (const auto& data : list.ToolDatas) found = found || data->ToolType == type;
    if (!found) root.FailField("ToolDatas", fmt::format("has no entry for {0}", ToolTypeName(type)));
  }
  return list;
}

std::string ToolsDataList::DefaultPath() { return engine::ContentFolder() + "/tools.json"; }

}  // namespace game
