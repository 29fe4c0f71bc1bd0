/*
 * Reads a level or a terrain from JSON text into a LevelTemplate and stops at the first bad value
 * with an error naming its place. The Load functions fetch the text and pass it to Parse or
 * ParseTerrain, which check the top-level fields and let the Read functions fill the lists through
 * EachOf and IfObject. Small helpers check a value before it is converted. Checks across lists
 * come last in Parse, once everything is read. The code relies on the Fail calls never returning,
 * as it uses the checked values straight after them.
 */
#include "game/level/level_template.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/json_element.h"
#include "game/level/level_json.h"

namespace game {
namespace {

using engine::JsonElement;
using Json = nlohmann::json;
// Ids pair cats with goal zones; a level has a handful.
constexpr uint64_t MaxId = 9999;
// The largest distance from zero on each axis, edges included: x 24 passes, 24.5 fails.
constexpr engine::Vector2 FieldReach{24.0F, 16.0F};
// No body larger than the field is tall.
constexpr float MaxBodySize = 8.0F;

// Sets no range of its own; callers that need one, such as look and the crate size, test the
// result.
float Number(const JsonElement& at, const Json& value, const char* field) {
  return static_cast<float>(at.Number(value, field));
}

engine::Vector2 Point(const JsonElement& at, const Json& value, const char* field) {
  std::optional<engine::Vector2> p = engine::JsonNumberPair(value);
  if (!p) at.FailField(field, "must be a pair of numbers [x, y]");
  // Has to be tested apart from the range below: a NaN compares false with every limit and would
  // pass it.
  if (!std::isfinite(p->x) || !std::isfinite(p->y)) at.FailField(field, "must be finite");
  // The 16 x 8 field with a whole field's margin on every side (levels may be laid out from a
  // corner): anything farther is a slip, and would ask for pictures and bodies the size of it.
  if (std::abs(p->x) > FieldReach.x || std::abs(p->y) > FieldReach.y)
    at.FailField(field, value.dump() + " lies outside the play field and its margin (x from -24 to 24, y from -16 to 16)");
  return *p;
}

// Shares Point's limits, so a size can reach 24 by 16; zero is refused along with negative values.
engine::Vector2 Size(const JsonElement& at, const Json& value, const char* field) {
  engine::Vector2 size = Point(at, value, field);
  if (size.x <= 0.0F || size.y <= 0.0F) at.FailField(field, "must be positive");
  return size;
}

std::vector<engine::Vector2> Outline(const JsonElement& at, const char* field) {
  const Json& value = at.Require(field);
  // Three points are the least that enclose an area, and the builder reads the first point without
  // asking. Crossing edges are not looked for.
  if (!value.is_array() || value.size() < 3) at.FailField(field, "must list at least three points");
  std::vector<engine::Vector2> points;
  // Each point is placed under its own index, so an error names the exact one, such as "point 2".
  for (size_t i = 0; i < value.size(); ++i) points.push_back(Point(at.Child(value[i], "point " + std::to_string(i)), value[i], field));
  return points;
}

uint32_t Id(const JsonElement& at) {
  const Json* id = at.Find("id");
  // A missing id counts as 0, so a level with one cat and one goal can leave out both and they
  // still pair up.
  if (id == nullptr) return 0;
  // Checked before converting: 4294967296 would wrap to 0 and match the first cat or goal.
  if (!id->is_number_unsigned() || id->get<uint64_t>() > MaxId)
    at.FailField("id", "must be a whole number from 0 to " + std::to_string(MaxId) + ", not " + id->dump());
  return static_cast<uint32_t>(id->get<uint64_t>());
}

// Joins the named flags into one value, then accepts it only if it is one of the listed
// combinations. The order of names and repeats make no difference, since they are combined with
// "or".
SandSpriteFlags Flags(const JsonElement& at, const Json& value) {
  struct Name {
    const char* name;
    SandSpriteFlags flag;
  };
  static constexpr Name Names[] = {{"Pinned", SandSpriteFlags::Pinned},       {"Static", SandSpriteFlags::Static},
                                   {"Flammable", SandSpriteFlags::Flammable}, {"Water", SandSpriteFlags::Water},
                                   {"Lava", SandSpriteFlags::Lava},           {"Destructible", SandSpriteFlags::Destructible}};
  if (!value.is_array()) at.FailField("flags", "must be a list of names");
  SandSpriteFlags flags = SandSpriteFlags::None;
  for (const Json& entry : value) {
    bool known = false;
    for (const Name& n : Names)
      if (entry == n.name) {
        flags = flags | n.flag;
        known = true;
      }
    if (!known) at.FailField("flags", "holds " + entry.dump() + ", not one of Pinned, Static, Flammable, Water, Lava, Destructible");
  }
  // Any other combination would silently become no grains at all.
  const SandSpriteFlags converted[] = {SandSpriteFlags::Pinned, SandSpriteFlags::Pinned | SandSpriteFlags::Flammable,
                                       SandSpriteFlags::Static, SandSpriteFlags::Water, SandSpriteFlags::Lava};
  // Knowing each name is not enough: ["Static", "Water"] passes the loop above and is refused
  // here. So is an empty list, which stays None; leaving the field out keeps the shape's default
  // instead.
  for (SandSpriteFlags c : converted)
    if (flags == c) return flags;
  at.FailField("flags", "must be [\"Pinned\"], [\"Pinned\", \"Flammable\"], [\"Static\"], [\"Water\"] or [\"Lava\"]: " +
                            value.dump() + " becomes no grains");
}

engine::Color32 Colour(const JsonElement& at, const Json& value) {
  const char* problem = "must be [r, g, b] or [r, g, b, a], 0 to 255";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) at.FailField("color", problem);
  // Alpha starts at 255, so [200, 150, 90] is opaque. The size test above keeps the loop within
  // these four bytes.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < value.size(); ++i) {
    // The range is checked before narrowing to a byte, where 256 would wrap to 0.
    std::optional<int64_t> component = engine::JsonWholeNumber(value[i], 0, 255);
    if (!component) at.FailField("color", problem);
    c[i] = static_cast<uint8_t>(*component);
  }
  return {c[0], c[1], c[2], c[3]};
}

// Each object of an optional list, placed at "where: field i".
template <typename Reader>
void EachOf(const JsonElement& root, const char* field, Reader read) {
  const Json* list = root.Find(field);
  // A missing list counts as an empty one; callers that need entries check for that themselves.
  if (list == nullptr) return;
  root.Each(*list, field, field, [&](const JsonElement& entry) {
    entry.RequireObject();
    read(entry);
  });
}

// An optional object field, placed at "where: field".
template <typename Reader>
void IfObject(const JsonElement& root, const char* field, std::initializer_list<std::string_view> allowed, Reader read) {
  const Json* value = root.Find(field);
  if (value == nullptr) return;
  JsonElement at = root.Child(*value, field);
  at.RequireObject();
  // Refuses unknown fields before reading, so a misspelt optional field is reported and not
  // silently replaced by its default.
  at.OnlyFields(allowed);
  read(at);
}

void ReadTools(const JsonElement& root, LevelTemplate& level) {
  EachOf(root, "tools", [&](const JsonElement& entry) {
    entry.OnlyFields({"ToolType", "Uses"});
    // Entries keep their order and are not merged: two for the same tool stay two.
    level.tools.push_back(level_json::ReadLevelToolData(entry));
  });
}

void ReadSand(const JsonElement& root, LevelTemplate& level) {
  EachOf(root, "sand", [&](const JsonElement& entry) {
    entry.OnlyFields({"name", "outline", "flags", "color"});
    LevelTemplate::SandShape shape;
    const Json* name = entry.Find("name");
    if (name != nullptr && !name->is_string()) entry.FailField("name", "must be a text");
    // The name is optional and need not be unique.
    shape.name = name != nullptr ? name->get<std::string>() : "sand";
    shape.points = Outline(entry, "outline");
    if (const Json* flags = entry.Find("flags")) shape.flags = Flags(entry, *flags);
    // Without a colour the field stays unset, which makes LevelBuilder::BuildSand use a sprite
    // shape instead of a filled picture.
    if (const Json* color = entry.Find("color")) shape.color = Colour(entry, *color);
    level.sand.push_back(std::move(shape));
  });
}

engine::Vector2 Position(const JsonElement& at) { return Point(at, at.Require("position"), "position"); }

void ReadBodies(const JsonElement& root, LevelTemplate& level) {
  EachOf(root, "goals", [&](const JsonElement& entry) {
    entry.OnlyFields({"id", "position", "size"});
    // Braces are evaluated from left to right, so a bad id is reported before a bad position. The
    // size here is the default when the entry gives none.
    LevelTemplate::Goal goal{Id(entry), Position(entry), {1.6F, 1.2F}};
    if (const Json* size = entry.Find("size")) goal.size = Size(entry, *size, "size");
    level.goals.push_back(goal);
  });
  EachOf(root, "cats", [&](const JsonElement& entry) {
    entry.OnlyFields({"id", "position", "look"});
    LevelTemplate::Cat cat{Id(entry), Position(entry), 1.0F};
    if (const Json* look = entry.Find("look")) {
      cat.look = Number(entry, *look, "look");
      // Comparing floats exactly works here because 1 and -1 have exact float values; 0.5 or 0 is
      // refused.
      if (cat.look != 1.0F && cat.look != -1.0F) entry.FailField("look", "must be 1 (right) or -1 (left)");
    }
    level.cats.push_back(cat);
  });
  EachOf(root, "crates", [&](const JsonElement& entry) {
    entry.OnlyFields({"position", "rotation", "size"});
    LevelTemplate::Crate crate;
    crate.position = Position(entry);
    if (const Json* rotation = entry.Find("rotation")) crate.rotation = Number(entry, *rotation, "rotation");
    if (const Json* size = entry.Find("size")) {
      crate.size = Number(entry, *size, "size");
      // The lower limit is excluded, so 0.05 itself fails. It also keeps the builder's division by
      // the size away from zero.
      if (crate.size <= 0.05F || crate.size > MaxBodySize)
        entry.FailField("size", "must be more than 0.05 and at most " + std::to_string(static_cast<int>(MaxBodySize)));
    }
    level.crates.push_back(crate);
  });
}

void ReadObjects(const JsonElement& root, LevelTemplate& level) {
  ReadBodies(root, level);
  IfObject(root, "star", {"position"}, [&](const JsonElement& star) { level.star = LevelTemplate::Star{Position(star)}; });
  IfObject(root, "exitPortal", {"position", "rotation", "moveOffset", "moveTime", "rotationTime"},
           [&](const JsonElement& portal) {
             // Fields left out keep the defaults of ExitPortal. The offset goes through Point and
             // so obeys the field's limits, while the times and the rotation have no range here.
             LevelTemplate::ExitPortal exit;
             exit.position = Position(portal);
             if (const Json* v = portal.Find("rotation")) exit.rotation = Number(portal, *v, "rotation");
             if (const Json* v = portal.Find("moveOffset")) exit.moveOffset = Point(portal, *v, "moveOffset");
             if (const Json* v = portal.Find("moveTime")) exit.moveTime = Number(portal, *v, "moveTime");
             if (const Json* v = portal.Find("rotationTime")) exit.rotationTime = Number(portal, *v, "rotationTime");
             level.exitPortal = exit;
           });
  EachOf(root, "skullBoxes", [&](const JsonElement& entry) {
    entry.OnlyFields({"position"});
    level.skullBoxes.push_back({Position(entry)});
  });
  EachOf(root, "closedAreas", [&](const JsonElement& entry) {
    entry.OnlyFields({"outline"});
    // Closed areas follow the same outline rules as sand: at least three points, within the
    // limits.
    level.closedAreas.push_back(Outline(entry, "outline"));
  });
}

std::string ReadName(const JsonElement& root) {
  const Json& name = root.Require("name");
  // The type is tested first, as reading a non-text value as a string would throw the library's
  // own error. The name later becomes that of the level's root object.
  if (!name.is_string() || name.get<std::string>().empty()) root.FailField("name", "must be a non-empty text");
  return name.get<std::string>();
}

}  // namespace

// The path also serves as the place named in errors.
LevelTemplate LevelTemplate::LoadFile(const std::string& path) { return Parse(level_json::ReadText(path), path); }

LevelTemplate LevelTemplate::LoadTerrainFile(const std::string& path) { return ParseTerrain(level_json::ReadText(path), path); }

LevelTemplate LevelTemplate::ParseTerrain(const std::string& text, const std::string& where) {
  Json json = level_json::ParseText(text, where);
  JsonElement root(json, where);
  root.RequireObject();
  root.OnlyFields({"name", "sand"});
  LevelTemplate terrain;
  terrain.name = ReadName(root);
  // ReadSand takes a missing list for an empty one, so this call reports the absent field itself;
  // an empty list gets its own message below.
  root.Require("sand");
  ReadSand(root, terrain);
  if (terrain.sand.empty()) root.FailField("sand", "must hold at least one shape");
  return terrain;
}

LevelTemplate LevelTemplate::Parse(const std::string& text, const std::string& where) {
  Json json = level_json::ParseText(text, where);
  JsonElement root(json, where);
  root.RequireObject();
  root.OnlyFields({"name", "tools", "sand", "goals", "cats", "crates", "star", "exitPortal", "skullBoxes", "closedAreas"});
  LevelTemplate level;
  level.name = ReadName(root);
  ReadTools(root, level);
  ReadSand(root, level);
  ReadObjects(root, level);
  if (level.goals.empty()) root.FailField("goals", "must hold at least one goal zone");
  if (level.cats.empty()) root.FailField("cats", "must hold at least one cat");
  // The level completes when every goal zone has held its cat, so a zone without one never would.
  for (size_t i = 0; i < level.goals.size(); ++i) {
    uint32_t id = level.goals[i].id;
    // Goals with ids 0 and 2 and cats with ids 0 and 1 fail at goal 1, which waits for 2. The
    // check runs one way: a cat without a goal is allowed, and two goals may name the same id.
    bool found = std::any_of(level.cats.begin(), level.cats.end(), [id](const Cat& c) { return c.id == id; });
    if (!found)
      root.Fail("goal " + std::to_string(i) + " waits for the cat of id " + std::to_string(id) +
                      ", and no cat has that id: the level could never be completed");
  }
  // Applies even when the Portal entry has 0 uses. An exit portal without the tool is accepted.
  for (const LevelToolData& tool : level.tools)
    if (tool.ToolType == ToolType::Portal && !level.exitPortal)
      root.Fail("a level that offers the Portal tool needs an \"exitPortal\"");
  return level;
}

}  // namespace game
