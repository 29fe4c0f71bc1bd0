#include "game/level/objects/cat_rig.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

engine::Vector2 Pair(const nlohmann::json& entry, const char* field, const std::string& where) {
  auto it = entry.find(field);
  if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw std::runtime_error(where + ": \"" + field + "\" must be a pair of numbers");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

std::string CatRig::DefaultPath() { return engine::ContentFolder() + "/art/cat_rig.json"; }

CatRig CatRig::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open file");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error(path + ": not a JSON object");
  CatRig rig;
  if (!root.contains("pixelsPerUnit") || !root["pixelsPerUnit"].is_number() || root["pixelsPerUnit"].get<float>() <= 0)
    throw std::runtime_error(path + ": \"pixelsPerUnit\" must be a positive number");
  rig.pixelsPerUnit = root["pixelsPerUnit"].get<float>();
  if (!root.contains("parts") || !root["parts"].is_array())
    throw std::runtime_error(path + ": \"parts\" must be an array");
  for (size_t i = 0; i < root["parts"].size(); ++i) {
    const nlohmann::json& entry = root["parts"][i];
    std::string where = path + ": part " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
      throw std::runtime_error(where + ": \"name\" must be a string");
    Part part;
    part.name = entry["name"].get<std::string>();
    if (entry.contains("face")) part.face = entry["face"].get<std::string>();
    engine::Vector2 size = Pair(entry, "size", where);
    part.size = {static_cast<int>(size.x), static_cast<int>(size.y)};
    part.pivot = Pair(entry, "pivot", where);
    part.offset = Pair(entry, "offset", where);
    rig.parts.push_back(part);
  }
  if (root.contains("drawOrder") && root["drawOrder"].is_array())
    for (const auto& name : root["drawOrder"]) rig.drawOrder.push_back(name.get<std::string>());
  return rig;
}

void CatRig::Build(engine::GameObject& root) {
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
    child.transform().SetLocalPosition(part.offset / pixelsPerUnit);
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    auto order = std::find(drawOrder.begin(), drawOrder.end(), part.name);
    renderer.SetSortingOrder(static_cast<int>(order - drawOrder.begin()));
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
