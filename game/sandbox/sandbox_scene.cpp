/*
 * Turns a live sandbox into plain data and back, by way of JSON text. Capture walks the props and
 * then the grid into a SandboxScene, ToJson writes it out, Parse reads it back, and LayGrains
 * refills the grid from it, while bodies and tools stay lists for the caller. The reading helpers
 * report problems through the JsonElement they were handed, and Parse returns a scene only once
 * every check has passed. Kind names, tool names and flag letters are used by both the writing and
 * the reading side, so the two must change together.
 */
#include "game/sandbox/sandbox_scene.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/json/json_element.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/loading/level_json.h"
#include "game/sand/cell.h"
#include "game/sand/lava.h"
#include "game/sand/sand_world_pro.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Indexed by the numeric value of GrainType, both in writing and in reading, so the order must
// match the enum's. A new kind also needs the loop bound in ReadGrain raised.
constexpr const char* KindNames[] = {"Pinned", "Normal", "Static", "Acid", "Water", "Lava"};

// Two lower-case digits a channel, red first and alpha last: 48, 128, 192, 255 gives "3080c0ff".
// The buffer holds those eight characters and the closing null.
std::string Hex(engine::Color32 c) {
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return text;
}

// Undoes Hex, two characters at a time. `out` is written only after all four channels have parsed,
// so a failure leaves it as it was.
bool ReadHex(const std::string& text, engine::Color32& out) {
  if (text.size() != 8) return false;
  unsigned value[4];
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    std::string part = text.substr(static_cast<size_t>(i) * 2, 2);
    value[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    // strtoul stops at the first character it cannot use: "0g" ends after one character and "g0"
    // at once, and both are refused here.
    if (end != part.c_str() + 2) return false;
  }
  out = {static_cast<uint8_t>(value[0]), static_cast<uint8_t>(value[1]), static_cast<uint8_t>(value[2]),
         static_cast<uint8_t>(value[3])};
  return true;
}

// "F" flammable, "D" destructible, "E" erasable (poured by the player).
std::string Flags(const SandboxScene::SavedGrain& g) {
  // The order is fixed, so equal flags give equal text. A grain with none of them gives an empty
  // text, which ReadGrain takes as all three false.
  return std::string(g.flammable ? "F" : "") + (g.destructible ? "D" : "") + (g.erasable ? "E" : "");
}

// Bodies, the exit and the placed tools all read their position here, so loading keeps to the same
// limits as capturing. The edges count as inside: an x of 24 passes, 24.5 is refused.
engine::Vector2 ReadPoint(const engine::JsonElement& e, const char* field) {
  const Json& value = e.Require(field);
  if (!value.is_array() || value.size() != 2) e.FailField(field, "must be a pair of numbers [x, y]");
  engine::Vector2 p{static_cast<float>(e.Number(value[0], field)), static_cast<float>(e.Number(value[1], field))};
  // Bodies far outside the play field would fall for ever.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !SandboxScene::WithinReach(p))
    e.FailField(field, "lies outside the play field and its margin (x from -24 to 24, y from -16 to 16)");
  return p;
}

std::vector<SandboxScene::Body> ReadBodies(const engine::JsonElement& root, const char* field, const char* label,
                                           bool cats) {
  std::vector<SandboxScene::Body> bodies;
  const Json* list = root.Find(field);
  // A list that is absent means no bodies, not an error.
  if (list == nullptr) return bodies;
  root.Each(*list, field, label, [&](const engine::JsonElement& e) {
    e.RequireObject();
    // A cat's "id" and "look" are let through but not read; only its position reaches the scene.
    if (cats)
      e.OnlyFields({"id", "position", "look"});
    else
      e.OnlyFields({"position", "rotation", "size"});
    SandboxScene::Body body{ReadPoint(e, "position"), 0.0F};
    // Only crates may have this field, as the check above refuses it on a cat, so cats keep a
    // rotation of 0.
    if (const Json* r = e.Find("rotation")) body.rotation = static_cast<float>(e.Number(*r, "rotation"));
    bodies.push_back(body);
  });
  return bodies;
}

std::vector<SandboxScene::PlacedTool> ReadTools(const engine::JsonElement& root) {
  std::vector<SandboxScene::PlacedTool> tools;
  // Read before the list, so that the exit comes first in the result, as the scene's tools
  // require.
  if (const Json* exit = root.Find("exitPortal")) {
    engine::JsonElement e(*exit, root.Where() + ": exitPortal");
    e.RequireObject();
    e.OnlyFields({"position", "rotation"});
    SandboxScene::PlacedTool tool{SandboxScene::ToolKind::Exit, ReadPoint(e, "position"), 0.0F};
    if (const Json* r = e.Find("rotation")) tool.rotation = static_cast<float>(e.Number(*r, "rotation"));
    tools.push_back(tool);
  }
  const Json* list = root.Find("placedTools");
  if (list == nullptr) return tools;
  root.Each(*list, "placedTools", "placed tool", [&](const engine::JsonElement& e) {
    e.RequireObject();
    e.OnlyFields({"tool", "position"});
    const Json& name = e.Require("tool");
    auto kind = name.is_string() ? SandboxScene::ToolKindFromName(name.get<std::string>()) : std::nullopt;
    // ToolKindFromName also knows "ExitPortal", but the exit has a field of its own and may not
    // stand in this list.
    if (!kind || *kind == SandboxScene::ToolKind::Exit)
      e.FailField("tool", name.dump() + " is not one of Mine, Portal, Attractor");
    if (*kind == SandboxScene::ToolKind::Portal && root.Find("exitPortal") == nullptr)
      e.Fail("is a portal, and the scene has no \"exitPortal\" to send the cat to");
    tools.push_back({*kind, ReadPoint(e, "position"), 0.0F});
  });
  return tools;
}

// The checks go from the outside in. The shape comes first, because the get calls further down
// need the right types, and the position is held to the grid here because Parse then uses it as an
// index.
SandboxScene::SavedGrain ReadGrain(const engine::JsonElement& e, int width, int height) {
  const Json& v = e.Value();
  // is_number_integer looks at how the number is written, so 3.0 is refused just as 3.5 is.
  bool shaped = v.is_array() && (v.size() == 5 || v.size() == 6) && v[0].is_number_integer() &&
                v[1].is_number_integer() && v[2].is_string() && v[3].is_string() && v[4].is_string() &&
                (v.size() == 5 || v[5].is_number_integer());
  if (!shaped) e.Fail("must be [x, y, \"Kind\", \"rrggbbaa\", \"flags\"], with a lava grain's burn power after them");
  SandboxScene::SavedGrain g;
  g.x = v[0].get<int>();
  g.y = v[1].get<int>();
  if (g.x < 0 || g.y < 0 || g.x >= width || g.y >= height)
    e.Fail("lies outside the " + std::to_string(width) + " x " + std::to_string(height) + " grid");
  bool known = false;
  for (int k = 0; k < 6; ++k)
    if (v[2] == KindNames[k]) {
      g.type = static_cast<GrainType>(k);
      known = true;
    }
  if (!known) e.Fail("kind " + v[2].dump() + " is not one of Pinned, Normal, Static, Acid, Water, Lava");
  if (!ReadHex(v[3].get<std::string>(), g.pixel)) e.Fail("colour " + v[3].dump() + " is not eight hex digits");
  for (char c : v[4].get<std::string>()) {
    if (c == 'F') g.flammable = true;
    else if (c == 'D') g.destructible = true;
    else if (c == 'E') g.erasable = true;
    else e.Fail("flags " + v[4].dump() + " may hold only F, D and E");
  }
  if (v.size() == 6) {
    g.power = v[5].get<int>();
    // The range is that of the int8_t which LayGrains casts the power to. Lava written with only
    // five values keeps a power of 0.
    if (g.type != GrainType::Lava || g.power < -128 || g.power > 127) e.Fail("only a lava grain has a burn power, from -128 to 127");
  }
  return g;
}

}  // namespace

const char* SandboxScene::ToolKindName(ToolKind kind) {
  switch (kind) {
    case ToolKind::Mine: return "Mine";
    case ToolKind::Portal: return "Portal";
    case ToolKind::Attractor: return "Attractor";
    case ToolKind::Exit: return "ExitPortal";
  }
  // Reached only by a value outside the enum, since the switch covers each kind.
  return "Mine";
}

// Compares against ToolKindName, so the spelling lives in one place. Case counts, and the exit
// answers to "ExitPortal", not "Exit".
std::optional<SandboxScene::ToolKind> SandboxScene::ToolKindFromName(const std::string& name) {
  for (ToolKind kind : {ToolKind::Mine, ToolKind::Portal, ToolKind::Attractor, ToolKind::Exit})
    if (name == ToolKindName(kind)) return kind;
  return std::nullopt;
}

SandboxScene SandboxScene::CaptureObjects(const std::vector<engine::GameObject*>& props, LevelTheme theme) {
  SandboxScene scene;
  scene.theme = theme;
  for (engine::GameObject* prop : props) {
    if (prop->DestroyRequested() || !prop->ActiveSelf() || !WithinReach(prop->transform().Position())) continue;
    Body body{prop->transform().Position(), prop->transform().Rotation()};
    if (prop->Name() == "Crate") {
      scene.crates.push_back(body);
    } else if (prop->Name() == "Cat") {
      scene.cats.push_back(body);
    } else if (auto kind = ToolKindFromName(prop->Name())) {
      PlacedTool tool{*kind, body.position, body.rotation};
      // The exit goes to the front however late it turns up, and the rest keep their order: Mine,
      // Portal, ExitPortal is stored as ExitPortal, Mine, Portal.
      if (*kind == ToolKind::Exit)
        scene.tools.insert(scene.tools.begin(), tool);
      else
        scene.tools.push_back(tool);
    }
  }
  return scene;
}

SandboxScene SandboxScene::Capture(SandWorldPro& world, const std::vector<engine::GameObject*>& props, LevelTheme theme) {
  // The props are read before the lock is taken, so syncLock is held for the walk over the grid
  // alone.
  SandboxScene scene = CaptureObjects(props, theme);
  {
    std::scoped_lock lock(SandWorldPro::syncLock);
    for (int y = 0; y < world.WorldHeight(); ++y)
      for (int x = 0; x < world.WorldWidth(); ++x) {
        Cell* cell = world.GetCell(x, y);
        const Grain* grain = cell->Grain();
        if (grain == nullptr) continue;
        // The cast is valid only because IsLava is asked first.
        int power = grain->IsLava() ? static_cast<const Lava*>(grain)->BurnPower() : 0;
        scene.grains.push_back({x, y, grain->Type(), cell->Pixel(), grain->Flammable(), grain->Destructible(),
                                grain->Erasable(), power});
      }
  }
  return scene;
}

void SandboxScene::LayGrains(SandWorldPro& world) const {
  // Held from the clearing to the last grain, so nobody else who takes the lock sees a half-filled
  // grid.
  std::scoped_lock lock(SandWorldPro::syncLock);
  world.ClearMap();
  for (const SavedGrain& g : grains) {
    // When no grain was made there is nothing to set flags on, so the entry is skipped. The call
    // takes the erasable flag itself; the other two have to follow it.
    if (!world.CreateGrain(g.x, g.y, g.pixel.ToColor(), g.erasable, g.type)) continue;
    Grain* grain = world.GetCell(g.x, g.y)->Grain();
    grain->SetFlammable(g.flammable);
    grain->SetDestructible(g.destructible);
    if (g.type == GrainType::Lava) {
      static_cast<Lava*>(grain)->SetBurnPower(static_cast<int8_t>(g.power));
      // Lava picks a glow of its own when made; the saved one is what the player saw.
      grain->SetColor(g.pixel.ToColor(), false);
    }
  }
}

std::string SandboxScene::ToJson(const std::string& name) const {
  Json root;
  root["name"] = name;
  root["theme"] = std::string(LevelThemeName(theme));
  Json crateList = Json::array();
  // The JSON library makes an object of a brace list whose entries are all pairs starting with a
  // text, and an array of others. So the outer braces give an object with two fields, and {x, y}
  // gives a pair of numbers.
  for (const Body& b : crates) crateList.push_back({{"position", {b.position.x, b.position.y}}, {"rotation", b.rotation}});
  root["crates"] = crateList;
  Json catList = Json::array();
  for (size_t i = 0; i < cats.size(); ++i)
    catList.push_back({{"id", i}, {"position", {cats[i].position.x, cats[i].position.y}}});
  root["cats"] = catList;
  Json toolList = Json::array();
  // Only the exit's rotation is written; ReadTools gives the other tools 0.
  for (const PlacedTool& t : tools) {
    if (t.kind == ToolKind::Exit)
      root["exitPortal"] = {{"position", {t.position.x, t.position.y}}, {"rotation", t.rotation}};
    else
      toolList.push_back({{"tool", ToolKindName(t.kind)}, {"position", {t.position.x, t.position.y}}});
  }
  root["placedTools"] = toolList;
  // One grain a line: a full grid stays a file a person can read and a diff can follow.
  std::string text = root.dump(1);
  text.resize(text.size() - 2);  // the closing brace and the line before it
  // The grains are added by hand behind root's own fields. The comma is valid because root has
  // fields by now, "name" among them.
  text += ",\n \"grains\": [";
  for (size_t i = 0; i < grains.size(); ++i) {
    const SavedGrain& g = grains[i];
    // A brace list of plain values becomes an array, and dump without an indent keeps it on one
    // line: [3,2,"Water","3080c0ff","DE"].
    Json entry = {g.x, g.y, KindNames[static_cast<int>(g.type)], Hex(g.pixel), Flags(g)};
    if (g.type == GrainType::Lava) entry.push_back(g.power);
    text += (i == 0 ? "\n  " : ",\n  ") + entry.dump();
  }
  text += "\n ]\n}\n";
  return text;
}

SandboxScene SandboxScene::Parse(const std::string& text, const std::string& where, int width, int height) {
  Json root = level_json::ParseText(text, where);
  engine::JsonElement element(root, where);
  element.RequireObject();
  element.OnlyFields({"name", "theme", "crates", "cats", "exitPortal", "placedTools", "grains"});
  SandboxScene scene;
  // The name must be there and be a text, but the scene does not keep it.
  const Json& name = element.Require("name");
  if (!name.is_string()) element.FailField("name", "must be a text");
  // Without a theme the scene keeps its default, Meadow; a theme that is present but unknown is an
  // error.
  if (const Json* theme = element.Find("theme")) {
    auto parsed = theme->is_string() ? LevelThemeFromName(theme->get<std::string>()) : std::nullopt;
    if (!parsed) element.FailField("theme", theme->dump() + " is not a theme's name");
    scene.theme = *parsed;
  }
  scene.crates = ReadBodies(element, "crates", "crate", false);
  scene.cats = ReadBodies(element, "cats", "cat", true);
  scene.tools = ReadTools(element);
  // One flag a cell, row after row: on a grid 200 wide, cell (3, 2) has index 2 * 200 + 3 = 403.
  // ReadGrain has already checked the position, so the index stays inside.
  std::vector<bool> taken(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  element.Each(element.Require("grains"), "grains", "grain", [&](const engine::JsonElement& e) {
    SavedGrain g = ReadGrain(e, width, height);
    size_t index = static_cast<size_t>(g.y) * static_cast<size_t>(width) + static_cast<size_t>(g.x);
    if (taken[index]) e.Fail("a second grain on cell (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")");
    taken[index] = true;
    scene.grains.push_back(g);
  });
  return scene;
}

}  // namespace game
