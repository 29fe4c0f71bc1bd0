/*
 * Turns the map's JSON text into a LevelSelectMap, checking each value as it is read and throwing
 * at the first problem. Load reads the file and hands its text to Parse, which runs a short-lived
 * Reader over the parsed document. The order inside Read matters: the width bounds the positions,
 * and the buttons must be known before the default button and the roads can refer to them. The
 * finished map holds its own values and needs neither the JSON nor the levels list afterwards.
 */
#include "game/level_select/level_select_map_loader.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"
#include "game/level/loading/levels_list.h"

namespace game {
namespace {

using nlohmann::json;

// Lives for a single Parse call. It keeps a reference to the levels list, not a copy, so the list
// must outlive it.
class Reader {
 public:
  Reader(std::string fileName, const LevelsList& levels) : _file(std::move(fileName)), _levels(levels) {}

  LevelSelectMap Read(const json& value) {
    engine::JsonElement root(value, _file);
    root.RequireObject("must be an object with \"width\", \"catStart\", \"defaultButton\", \"buttons\" and \"connections\"");
    RefuseUnknown(root, "", {"width", "catStart", "defaultButton", "buttons", "connections"});
    LevelSelectMap map;
    map.Width = Number(root.Require("width"), "width");
    // Checked before any point is read, because this width is the upper limit for x.
    if (map.Width <= 0.0F) Fail("width", "must be above 0");
    map.CatStart = Point(root.Require("catStart"), "catStart", map.Width);
    ReadButtons(root.Require("buttons"), map);
    map.DefaultButton = Integer(root.Require("defaultButton"), "defaultButton");
    // ReadConnections starts its reachability check from this button, so it has to exist by then.
    if (map.Find(map.DefaultButton) == nullptr)
      Fail("defaultButton", fmt::format("no button for level {}", map.DefaultButton));
    ReadConnections(root.Require("connections"), map);
    return map;
  }

 private:
  // Problems name the field by its path in the file: "map.json: buttons[2].level: ...".
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    // An empty field blames the file as a whole, without a path after its name.
    engine::JsonFail(field.empty() ? _file : _file + ": " + field, problem);
  }

  // An unknown key at the top level is named alone, in quotes; one inside a button gets the path
  // in front, as in "buttons[2].colour: unknown field".
  void RefuseUnknown(const engine::JsonElement& object, const std::string& where,
                     std::initializer_list<std::string_view> known) const {
    object.OnlyFields(known, [&](const std::string& key) {
      return (where.empty() ? engine::JsonQuoted(key) : where + "." + key) + ": unknown field";
    });
  }

  float Number(const json& value, const std::string& field) const {
    if (!engine::JsonFiniteNumber(value)) Fail(field, "must be a number");
    return value.get<float>();
  }

  int Integer(const json& value, const std::string& field) const {
    // The upper limit keeps the value well inside an int, so the conversion below cannot overflow.
    if (!engine::JsonWholeNumber(value, 0, 1000000)) Fail(field, "must be a level id (a whole number, 0 or more)");
    return value.get<int>();
  }

  // The limits themselves are allowed: in a map 84 wide, x may be 0 or 84 and y may be -4.2 or
  // 4.2, but y 4.3 is refused.
  engine::Vector2 Point(const json& value, const std::string& field, float width) const {
    if (!value.is_array() || value.size() != 2) Fail(field, "must be [x, y] in world units");
    engine::Vector2 p{Number(value[0], field + "[0]"), Number(value[1], field + "[1]")};
    if (p.x < 0.0F || p.x > width) Fail(field, fmt::format("x {} lies outside the map (0 to {})", p.x, width));
    if (std::fabs(p.y) > LevelSelectMapLoader::MaxButtonHeight)
      Fail(field, fmt::format("y {} lies outside the view (-{} to {})", p.y, LevelSelectMapLoader::MaxButtonHeight,
                              LevelSelectMapLoader::MaxButtonHeight));
    return p;
  }

  void ReadButtons(const json& list, LevelSelectMap& map) const {
    if (!list.is_array()) Fail("buttons", "must be a list");
    // Maps a level id to its place in the list, so a duplicate can name the earlier entry: if
    // entries 0 and 3 both give level 5, the error is at buttons[3].level and points to
    // buttons[0].
    std::map<int, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = fmt::format("buttons[{}]", i);
      engine::JsonElement entry(list[i], _file + ": " + at);
      entry.RequireObject("must be an object with \"level\", \"position\" and \"theme\"");
      // Uses a second element that carries only the file name, because the path in `at` is added
      // by RefuseUnknown; passing `entry` would name the button twice.
      RefuseUnknown(engine::JsonElement(list[i], _file), at, {"level", "position", "theme"});
      LevelSelectMap::Button button;
      button.LevelId = Integer(entry.Require("level"), at + ".level");
      if (_levels.Find(button.LevelId) == nullptr)
        Fail(at + ".level", fmt::format("no level {} in levels.json", button.LevelId));
      if (auto twin = seen.find(button.LevelId); twin != seen.end())
        Fail(at + ".level", fmt::format("level {} already has a button (buttons[{}])", button.LevelId, twin->second));
      seen[button.LevelId] = i;
      button.Position = Point(entry.Require("position"), at + ".position", map.Width);
      button.Theme = Theme(entry.Require("theme"), at + ".theme");
      map.Buttons.push_back(button);
    }
    // The reverse of the check in the loop above: together with the duplicate test it gives one
    // button per level. Empty slots in the levels list are skipped.
    for (const auto& level : _levels.Levels())
      if (level && !seen.contains(level->LevelId))
        Fail("buttons", fmt::format("level {} of levels.json has no button", level->LevelId));
  }

  LevelTheme Theme(const json& value, const std::string& field) const {
    if (!value.is_string()) Fail(field, "must be a theme name");
    std::optional<LevelTheme> theme = LevelThemeFromName(value.get<std::string>());
    if (!theme) Fail(field, fmt::format("unknown theme \"{}\"", value.get<std::string>()));
    return *theme;
  }

  // Joins the buttons one road at a time; a road between two buttons already joined is a loop.
  void ReadConnections(const json& list, LevelSelectMap& map) const {
    if (!list.is_array()) Fail("connections", "must be a list of [level, level] pairs");
    // A union-find forest: buttons joined by roads share a root, and at the start each button is
    // its own root.
    std::map<int, int> group;
    for (const auto& button : map.Buttons) group[button.LevelId] = button.LevelId;
    // Follows parents to the root and shortens the path on the way. With 0 -> 1 -> 2 it points 0
    // straight at 2. Ids must already be in the group, since operator[] would insert an unknown
    // one with parent 0.
    auto root = [&group](int id) {
      while (group[id] != id) id = group[id] = group[group[id]];
      return id;
    };
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = fmt::format("connections[{}]", i);
      const json& pair = list[i];
      if (!pair.is_array() || pair.size() != 2) Fail(at, "must be a [level, level] pair");
      int a = Integer(pair[0], at + "[0]");
      int b = Integer(pair[1], at + "[1]");
      for (int end : {a, b})
        if (map.Find(end) == nullptr) Fail(at, fmt::format("no button for level {}", end));
      if (a == b) Fail(at, fmt::format("joins level {} to itself", a));
      // After roads [0, 1] and [1, 2], a road [2, 0] finds root 2 at both ends and is refused as a
      // loop.
      if (root(a) == root(b)) Fail(at, fmt::format("closes a loop: levels {} and {} are already joined", a, b));
      group[root(a)] = root(b);
      map.Connections.emplace_back(a, b);
    }
    // With loops already refused, reaching every button from the default one makes the roads a
    // tree: 4 buttons have exactly 3 roads.
    for (const auto& button : map.Buttons)
      if (root(button.LevelId) != root(map.DefaultButton))
        Fail("connections", fmt::format("no road leads from level {} to level {}", map.DefaultButton, button.LevelId));
  }

  std::string _file;
  const LevelsList& _levels;
};

}  // namespace

LevelSelectMap LevelSelectMapLoader::Parse(const std::string& text, const std::string& fileName,
                                           const LevelsList& levels) {
  engine::JsonParseResult parsed = engine::ParseJsonText(text);
  if (parsed.error) engine::JsonFail(fileName, "not valid JSON");
  return Reader(fileName, levels).Read(parsed.value);
}

// Only the bare file name goes into Parse's messages; the full path appears just when the file
// cannot be opened.
LevelSelectMap LevelSelectMapLoader::Load(const std::string& path, const LevelsList& levels) {
  std::string fileName = std::filesystem::path(path).filename().string();
  std::string text;
  if (engine::ReadFileText(path, text) == engine::FileReadStatus::CannotOpen)
    engine::JsonFail(fileName, "cannot open file " + path);
  return Parse(text, fileName, levels);
}

std::string LevelSelectMapLoader::DefaultPath() { return engine::ContentFolder() + "/map/map.json"; }

}  // namespace game
