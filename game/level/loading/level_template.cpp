/*
 * Turns the JSON text of a level or a terrain into a LevelTemplate, refusing bad input at the
 * first problem with an error that says where it lies. The text is parsed into a root object, its
 * field names are checked against a list, and section readers then append to one template passed
 * by reference. Each reader extends the "where" string on its way down, so a refusal deep inside
 * still starts with the file. Checks that compare sections come last, once everything is read. The
 * readers keep no state outside their arguments and locals, which suits LevelsManager calling
 * LoadFile on a worker thread.
 */
#include "game/level/loading/level_template.h"

#include <algorithm>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json/json_element.h"
#include "game/level/loading/level_json.h"

namespace game {
namespace {

using Json = nlohmann::json;
using level_json::Fail;
using level_json::Require;
// Ids pair cats with goal zones; a level has a handful.
constexpr uint64_t MaxId = 9999;
// Limits on the absolute value of x and y, both inclusive. The refusal in Point spells out 24 and
// 16 as text, so change the two together.
constexpr engine::Vector2 FieldReach{24.0F, 16.0F};
// No body larger than the field is tall.
constexpr float MaxBodySize = 8.0F;

// Null means the field is absent, and callers then keep a default. A field written as JSON null is
// still found, so "flags": null is refused by its reader instead of counting as left out. The
// pointer leads into the document and is good only while that lives.
const Json* Find(const Json& object, const char* field) {
  auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

void OnlyFields(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
  engine::JsonElement(object, where).OnlyFields(allowed);
}

// Narrows to float and applies no limits of its own; callers that have them, such as "look" and a
// crate's "size", check the result afterwards.
float Number(const Json& value, const std::string& where, const char* field) {
  return static_cast<float>(engine::JsonElement(value, where).Number(value, field));
}

engine::Vector2 Point(const Json& value, const std::string& where, const char* field) {
  std::optional<engine::Vector2> pair = engine::JsonNumberPair(value);
  if (!pair) Fail(where, std::string("\"") + field + "\" must be a pair of numbers [x, y]");
  engine::Vector2 p = *pair;
  // Must come before the range check: NaN compares false with everything, so it would pass the
  // test against FieldReach.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail(where, std::string("\"") + field + "\" must be finite");
  // The 16 x 8 field with a whole field's margin on every side (levels may be laid out from a
  // corner): anything farther is a slip, and would ask for pictures and bodies the size of it.
  if (std::abs(p.x) > FieldReach.x || std::abs(p.y) > FieldReach.y)
    Fail(where, std::string("\"") + field + "\" " + value.dump() + " lies outside the play field and its margin (x from -24 to 24, y from -16 to 16)");
  return p;
}

// Reading the size as a point also caps it at 24 by 16, so only the lower bound is left to check:
// [0, 1] is refused.
engine::Vector2 Size(const Json& value, const std::string& where, const char* field) {
  engine::Vector2 size = Point(value, where, field);
  if (size.x <= 0.0F || size.y <= 0.0F) Fail(where, std::string("\"") + field + "\" must be positive");
  return size;
}

// Points keep the file's order, and the error counts them from 0: a bad second point is reported
// as "point 1".
std::vector<engine::Vector2> Outline(const Json& value, const std::string& where, const char* field) {
  if (!value.is_array() || value.size() < 3) Fail(where, std::string("\"") + field + "\" must list at least three points");
  std::vector<engine::Vector2> points;
  for (size_t i = 0; i < value.size(); ++i)
    points.push_back(Point(value[i], where + ": point " + std::to_string(i), field));
  return points;
}

// A missing id is 0, so a lone cat and a lone goal pair up without naming one. 9999 passes; 10000,
// -1 and 1.0 are refused, the last because the library holds it as a floating-point number.
uint32_t Id(const Json& object, const std::string& where) {
  const Json* id = Find(object, "id");
  if (id == nullptr) return 0;
  // Checked before converting: 4294967296 would wrap to 0 and match the first cat or goal.
  if (!id->is_number_unsigned() || id->get<uint64_t>() > MaxId)
    Fail(where, "\"id\" must be a whole number from 0 to " + std::to_string(MaxId) + ", not " + id->dump());
  return static_cast<uint32_t>(id->get<uint64_t>());
}

// Works in two steps: each name is looked up and joined into one set, then the whole set must
// equal one of the accepted combinations. ["Static", "Water"] passes the first step and fails the
// second, as does an empty list. Repeating a name changes nothing.
SandSpriteFlags Flags(const Json& value, const std::string& where) {
  struct Name {
    const char* name;
    SandSpriteFlags flag;
  };
  // The refusal below repeats these names as text. A new name also needs an entry in the accepted
  // combinations, or each list that uses it is refused.
  static constexpr Name Names[] = {{"Pinned", SandSpriteFlags::Pinned},       {"Static", SandSpriteFlags::Static},
                                   {"Flammable", SandSpriteFlags::Flammable}, {"Water", SandSpriteFlags::Water},
                                   {"Lava", SandSpriteFlags::Lava},           {"Destructible", SandSpriteFlags::Destructible}};
  if (!value.is_array()) Fail(where, "\"flags\" must be a list of names");
  SandSpriteFlags flags = SandSpriteFlags::None;
  for (const Json& entry : value) {
    bool known = false;
    for (const Name& n : Names)
      if (entry == n.name) {
        flags = flags | n.flag;
        known = true;
      }
    if (!known) Fail(where, "\"flags\" holds " + entry.dump() + ", not one of Pinned, Static, Flammable, Water, Lava, Destructible");
  }
  // Any other combination would silently become no grains at all.
  const SandSpriteFlags converted[] = {SandSpriteFlags::Pinned, SandSpriteFlags::Pinned | SandSpriteFlags::Flammable,
                                       SandSpriteFlags::Static, SandSpriteFlags::Water, SandSpriteFlags::Lava};
  for (SandSpriteFlags c : converted)
    if (flags == c) return flags;
  Fail(where, "\"flags\" must be [\"Pinned\"], [\"Pinned\", \"Flammable\"], [\"Static\"], [\"Water\"] or [\"Lava\"]: " +
                  value.dump() + " becomes no grains");
}

engine::Color32 Colour(const Json& value, const std::string& where) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Fail(where, "\"color\" must be [r, g, b] or [r, g, b, a], 0 to 255");
  // Alpha starts opaque, so [10, 20, 30] becomes 10, 20, 30, 255.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < value.size(); ++i) {
    std::optional<int64_t> component = engine::JsonWholeNumber(value[i], 0, 255);
    if (!component) Fail(where, "\"color\" must be [r, g, b] or [r, g, b, a], 0 to 255");
    c[i] = static_cast<uint8_t>(*component);
  }
  return {c[0], c[1], c[2], c[3]};
}

// Runs the reader on each entry of an optional list; an absent list adds nothing, so a section
// that must be there is checked by the caller.
template <typename Reader>
void EachOf(const Json& root, const char* field, const std::string& where, Reader read) {
  const Json* list = Find(root, field);
  if (list == nullptr) return;
  engine::JsonElement(root, where).Each(*list, field, field, [&](const engine::JsonElement& entry) {
    // Done before the reader runs, so the reader can look up fields without checking the entry's
    // type itself.
    entry.RequireObject();
    read(entry.Value(), entry.Where());
  });
}

// Entries are appended in file order and not merged: a tool listed twice gives two records.
void ReadTools(const Json& root, LevelTemplate& level, const std::string& where) {
  EachOf(root, "tools", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"ToolType", "Uses"}, at);
    level.tools.push_back(level_json::ReadLevelToolData(entry, at));
  });
}

// Serves both levels and terrains. Without "flags" or "color" the shape keeps the defaults of
// SandShape.
void ReadSand(const Json& root, LevelTemplate& level, const std::string& where) {
  EachOf(root, "sand", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"name", "outline", "flags", "color"}, at);
    LevelTemplate::SandShape shape;
    const Json* name = Find(entry, "name");
    if (name != nullptr && !name->is_string()) Fail(at, "\"name\" must be a text");
    shape.name = name != nullptr ? name->get<std::string>() : "sand";
    shape.points = Outline(Require(entry, "outline", at), at, "outline");
    if (const Json* flags = Find(entry, "flags")) shape.flags = Flags(*flags, at);
    if (const Json* color = Find(entry, "color")) shape.color = Colour(*color, at);
    level.sand.push_back(std::move(shape));
  });
}

// Treats each section as optional; that goals and cats must exist is left to Parse.
void ReadObjects(const Json& root, LevelTemplate& level, const std::string& where) {
  EachOf(root, "goals", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"id", "position", "size"}, at);
    LevelTemplate::Goal goal{Id(entry, at), Point(Require(entry, "position", at), at, "position"), {1.6F, 1.2F}};
    if (const Json* size = Find(entry, "size")) goal.size = Size(*size, at, "size");
    level.goals.push_back(goal);
  });
  EachOf(root, "cats", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"id", "position", "look"}, at);
    LevelTemplate::Cat cat{Id(entry, at), Point(Require(entry, "position", at), at, "position"), 1.0F};
    if (const Json* look = Find(entry, "look")) {
      cat.look = Number(*look, at, "look");
      // Exact comparison works here because 1 and -1 have exact float values; 0 or 0.5 is refused.
      if (cat.look != 1.0F && cat.look != -1.0F) Fail(at, "\"look\" must be 1 (right) or -1 (left)");
    }
    level.cats.push_back(cat);
  });
  EachOf(root, "crates", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"position", "rotation", "size"}, at);
    LevelTemplate::Crate crate;
    crate.position = Point(Require(entry, "position", at), at, "position");
    if (const Json* rotation = Find(entry, "rotation")) crate.rotation = Number(*rotation, at, "rotation");
    if (const Json* size = Find(entry, "size")) {
      crate.size = Number(*size, at, "size");
      // The lower bound is exclusive and the upper inclusive: 0.05 is refused, 8 passes.
      if (crate.size <= 0.05F || crate.size > MaxBodySize)
        Fail(at, "\"size\" must be more than 0.05 and at most " + std::to_string(static_cast<int>(MaxBodySize)));
    }
    level.crates.push_back(crate);
  });
  // A single object and not a list, so EachOf does not apply and the object check and error prefix
  // are made by hand.
  if (const Json* star = Find(root, "star")) {
    std::string at = where + ": star";
    if (!star->is_object()) Fail(at, "must be an object");
    OnlyFields(*star, {"position"}, at);
    level.star = LevelTemplate::Star{Point(Require(*star, "position", at), at, "position")};
  }
  if (const Json* portal = Find(root, "exitPortal")) {
    std::string at = where + ": exitPortal";
    if (!portal->is_object()) Fail(at, "must be an object");
    OnlyFields(*portal, {"position", "rotation", "moveOffset", "moveTime", "rotationTime"}, at);
    LevelTemplate::ExitPortal exit;
    exit.position = Point(Require(*portal, "position", at), at, "position");
    if (const Json* v = Find(*portal, "rotation")) exit.rotation = Number(*v, at, "rotation");
    // Read as a point, so the offset is held to the same 24 by 16 reach as a position.
    if (const Json* v = Find(*portal, "moveOffset")) exit.moveOffset = Point(*v, at, "moveOffset");
    if (const Json* v = Find(*portal, "moveTime")) exit.moveTime = Number(*v, at, "moveTime");
    if (const Json* v = Find(*portal, "rotationTime")) exit.rotationTime = Number(*v, at, "rotationTime");
    level.exitPortal = exit;
  }
  EachOf(root, "skullBoxes", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"position"}, at);
    level.skullBoxes.push_back({Point(Require(entry, "position", at), at, "position")});
  });
  EachOf(root, "closedAreas", where, [&](const Json& entry, const std::string& at) {
    OnlyFields(entry, {"outline"}, at);
    level.closedAreas.push_back(Outline(Require(entry, "outline", at), at, "outline"));
  });
}


// The caller must keep the returned document alive while reading, since Find and Require hand out
// pointers and references into it. The template copies what it needs and outlives it.
Json ParseObject(const std::string& text, const std::string& where) {
  Json root = level_json::ParseText(text, where);
  engine::JsonElement(root, where).RequireObject();
  return root;
}

std::string ReadName(const Json& root, const std::string& where) {
  const Json& name = Require(root, "name", where);
  // The type is tested first, because get on a value that is not text would throw the library's
  // own error, without the place.
  if (!name.is_string() || name.get<std::string>().empty()) Fail(where, "\"name\" must be a non-empty text");
  return name.get<std::string>();
}

}  // namespace

// The path doubles as the error prefix, so a refusal starts with the file's name.
LevelTemplate LevelTemplate::LoadFile(const std::string& path) { return Parse(level_json::ReadText(path), path); }

LevelTemplate LevelTemplate::LoadTerrainFile(const std::string& path) { return ParseTerrain(level_json::ReadText(path), path); }

LevelTemplate LevelTemplate::ParseTerrain(const std::string& text, const std::string& where) {
  Json root = ParseObject(text, where);
  OnlyFields(root, {"name", "sand"}, where);
  LevelTemplate terrain;
  terrain.name = ReadName(root, where);
  // ReadSand takes a missing list as no shapes; this call gives a missing field its own error,
  // apart from the one for an empty list below.
  Require(root, "sand", where);
  ReadSand(root, terrain, where);
  if (terrain.sand.empty()) Fail(where, "\"sand\" must hold at least one shape");
  return terrain;
}

LevelTemplate LevelTemplate::Parse(const std::string& text, const std::string& where) {
  Json root = ParseObject(text, where);
  OnlyFields(root, {"name", "tools", "sand", "goals", "cats", "crates", "star", "exitPortal", "skullBoxes", "closedAreas"},
             where);
  LevelTemplate level;
  level.name = ReadName(root, where);
  ReadTools(root, level, where);
  ReadSand(root, level, where);
  ReadObjects(root, level, where);
  if (level.goals.empty()) Fail(where, "\"goals\" must hold at least one goal zone");
  if (level.cats.empty()) Fail(where, "\"cats\" must hold at least one cat");
  // The level completes when every goal zone has held its cat, so a zone without one never would.
  for (size_t i = 0; i < level.goals.size(); ++i) {
    // Ids need not be unique, and a cat whose id no goal uses is accepted; only a goal without a
    // cat is refused. Goals 1 and 2 with a single cat of id 1 fail on goal 2, reported as "goal 1"
    // since the message counts from 0.
    uint32_t id = level.goals[i].id;
    bool found = std::any_of(level.cats.begin(), level.cats.end(), [id](const Cat& c) { return c.id == id; });
    if (!found)
      Fail(where, "goal " + std::to_string(i) + " waits for the cat of id " + std::to_string(id) +
                      ", and no cat has that id: the level could never be completed");
  }
  // Holds even for a Portal tool with 0 uses. The reverse is allowed: an exit portal may stand in
  // a level that does not offer the tool.
  for (const LevelToolData& tool : level.tools)
    if (tool.ToolType == ToolType::Portal && !level.exitPortal)
      Fail(where, "a level that offers the Portal tool needs an \"exitPortal\"");
  return level;
}

}  // namespace game
