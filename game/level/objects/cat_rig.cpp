/*
 * Reads the cat's parts from JSON and builds them as child sprites under a given object. Load
 * checks the fields and throws on a bad one; Build loads the default rig and hands it to BuildOn,
 * which places, orders and fills each part. A rig or picture that cannot be loaded is logged
 * there, and building goes on with what remains.
 */
#include "game/level/objects/cat_rig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

// A missing field and one of the wrong form end in the same error.
engine::Vector2 Pair(const engine::JsonElement& entry, const char* field) {
  const nlohmann::json* value = entry.Find(field);
  std::optional<engine::Vector2> pair = value != nullptr ? engine::JsonNumberPair(*value) : std::nullopt;
  if (!pair) entry.FailField(field, "must be a pair of numbers");
  return *pair;
}

}  // namespace

std::string CatRig::DefaultPath() { return engine::ContentFolder() + "/art/cat_rig.json"; }

CatRig CatRig::Load(const std::string& path) {
  nlohmann::json json = engine::LoadJsonFile(path, {.notJson = "not a JSON object"});
  engine::JsonElement root(json, path);
  root.RequireObject("not a JSON object");
  CatRig rig;
  const nlohmann::json* pixels = root.Find("pixelsPerUnit");
  // The order matters: the value is read only once it is known to be present and numeric. BuildOn
  // divides by it, so 0 is refused.
  if (pixels == nullptr || !pixels->is_number() || pixels->get<float>() <= 0)
    root.FailField("pixelsPerUnit", "must be a positive number");
  rig.pixelsPerUnit = pixels->get<float>();
  const nlohmann::json* parts = root.Find("parts");
  if (parts == nullptr || !parts->is_array()) root.FailField("parts", "must be an array");
  root.Each(*parts, "parts", "part", [&rig](const engine::JsonElement& entry) {
    const nlohmann::json* name = entry.Find("name");
    if (name == nullptr || !name->is_string()) entry.FailField("name", "must be a string");
    Part part;
    part.name = name->get<std::string>();
    if (const nlohmann::json* face = entry.Find("face")) {
      if (!face->is_string()) entry.FailField("face", "must be a string");
      part.face = face->get<std::string>();
    }
    engine::Vector2 size = Pair(entry, "size");
    // Fractions are cut off, so 12.9 becomes 12.
    part.size = {static_cast<int>(size.x), static_cast<int>(size.y)};
    part.pivot = Pair(entry, "pivot");
    part.offset = Pair(entry, "offset");
    rig.parts.push_back(part);
  });
  if (const nlohmann::json* order = root.Find("drawOrder")) {
    if (!order->is_array()) root.FailField("drawOrder", "must list part names");
    for (const auto& name : *order) {
      if (!name.is_string()) root.FailField("drawOrder", "must list part names");
      rig.drawOrder.push_back(name.get<std::string>());
    }
  }
  return rig;
}

void CatRig::Build(engine::GameObject& root) {
  // Loaded on the first call and kept for the whole run. The catch sits inside the initialiser, so
  // a failure is kept as well: later calls reuse the empty rig and add no parts, rather than
  // reading the file again.
  static const CatRig rig = [] {
    try {
      return Load(DefaultPath());
    } catch (const std::exception& ex) {
      engine::Log::Error("{}", ex.what());
      return CatRig();
    }
  }();
  rig.BuildOn(root, std::string(SANDCAT_GENERATED_DIR) + "/art");
}

void CatRig::BuildOn(engine::GameObject& root, const std::string& artFolder) const {
  for (const Part& part : parts) {
    engine::GameObject& child = root.CreateChild(part.name);
    // From art pixels to world units: at 175 pixels per unit an offset of 35 becomes 0.2.
    child.transform().SetLocalPosition(part.offset / pixelsPerUnit);
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    // A part that is not listed gets the list's size, a higher order than the listed ones: with
    // two names listed they take 0 and 1, the others 2. Without a drawOrder the parts all get 0.
    auto order = std::find(drawOrder.begin(), drawOrder.end(), part.name);
    renderer.SetSortingOrder(static_cast<int>(order - drawOrder.begin()));
    // Caught for each part, so one failed picture does not stop the parts after it.
    try {
      renderer.SetSprite(std::make_shared<engine::Sprite>(engine::Image::LoadPng(artFolder + "/" + part.name + ".png"),
                                                          pixelsPerUnit, part.pivot));
    } catch (const std::exception& ex) {
      engine::Log::Error("{}", ex.what());
    }
    if (!part.face.empty() && part.face != "Normal") child.SetActive(false);
  }
}

}  // namespace game
