/*
 * Loads the theme list from JSON, looks themes up and restyles terrain with them. LoadThemes
 * checks names and picture files but only records paths. The constructor indexes the entries by
 * theme, and the getters go through Entry, which has DecodePictures load the images on first use.
 * ApplyThemeToTilesContainer takes the same path to get its profile. Decoding changes the mutable
 * dictionary behind const methods, so a const call here is not a pure read.
 */
#include "game/level/themes/theme_manager.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"
#include "game/sand_view/sand_sprite.h"

namespace game {
namespace {

// Theme art is drawn at one texture pixel per cell: 20 per world unit.
constexpr float TerrainPixelsPerUnit = 20.0F;
// Backgrounds are 1280 x 592 pictures behind an 8-unit-high view.
constexpr float BackgroundPixelsPerUnit = 74.0F;

std::string Field(const engine::JsonElement& entry, const char* name) {
  const nlohmann::json* value = entry.Find(name);
  // Relies on FailField throwing: value may be null, and it is dereferenced right after.
  if (value == nullptr || !value->is_string() || value->get<std::string>().empty())
    entry.FailField(name, "must be a non-empty string");
  return value->get<std::string>();
}

// The path of a named picture, which must exist; decoding waits until the theme is used.
std::string PicturePath(const std::string& folder, const std::string& name, const std::string& where) {
  std::string path = folder + "/" + name + ".png";
  std::error_code ec;
  // The error_code overload keeps filesystem errors from throwing, so a path that cannot be
  // examined is reported like a missing picture, with the entry's place in the JSON.
  if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error(where + ": " + path + ": no such picture");
  return path;
}

}  // namespace

ThemeManager::ThemeManager(std::vector<ThemeData> themesDataList) : _themesDataList(std::move(themesDataList)) {
  // The dictionary gets its own copies, and decoding fills those in; the entries in
  // _themesDataList keep their undecoded paths. emplace refuses a key already present, which is
  // how a duplicate shows.
  for (const ThemeData& data : _themesDataList)
    if (!_themesDataDictionary.emplace(data.Theme, data).second)
      throw std::invalid_argument("Theme " + std::string(LevelThemeName(data.Theme)) + " is listed twice");
}

std::string ThemeManager::DefaultThemesPath() { return engine::ContentFolder() + "/themes.json"; }

std::string ThemeManager::DefaultArtFolder() { return std::string(SANDCAT_GENERATED_DIR) + "/art"; }

std::vector<ThemeManager::ThemeData> ThemeManager::LoadThemes(const std::string& jsonPath,
                                                              const std::string& artFolder) {
  nlohmann::json json = engine::LoadJsonFile(jsonPath);
  engine::JsonElement root(json, jsonPath);
  const nlohmann::json* themes = root.Find("themes");
  if (themes == nullptr || !themes->is_array()) root.FailField("themes", "must be an array");
  std::vector<ThemeData> list;
  root.Each(*themes, "themes", "theme", [&](const engine::JsonElement& entry) {
    entry.RequireObject();
    std::string name = Field(entry, "theme");
    std::optional<LevelTheme> theme = LevelThemeFromName(name);
    if (!theme) entry.FailField("theme", "names no theme: \"" + name + "\"");
    ThemeData data;
    data.Theme = *theme;
    data.BackgroundFile = PicturePath(artFolder, Field(entry, "background"), entry.Where());
    // Either field makes both required, as Field fails on the absent one. DecodePictures depends
    // on this pairing: it tests only the fill before loading the edge as well.
    if (entry.Find("fill") != nullptr || entry.Find("edge") != nullptr) {
      data.FillFile = PicturePath(artFolder, Field(entry, "fill"), entry.Where());
      data.EdgeFile = PicturePath(artFolder, Field(entry, "edge"), entry.Where());
    }
    // Repeated themes pass through here; the constructor is what rejects them.
    list.push_back(std::move(data));
  });
  return list;
}

const ThemeManager::ThemeData& ThemeManager::Entry(LevelTheme theme) const {
  // Uses find because operator[] would quietly add an empty entry for an unknown theme.
  auto it = _themesDataDictionary.find(theme);
  if (it == _themesDataDictionary.end())
    throw std::out_of_range("No theme data for " + std::string(LevelThemeName(theme)));
  // Cheap after the first call, since the paths are empty by then. Map entries do not move, so the
  // returned reference lasts as long as the manager.
  DecodePictures(it->second);
  return it->second;
}

void ThemeManager::DecodePictures(ThemeData& data) {
  if (data.BackgroundFile.empty() && data.FillFile.empty()) return;
  // The paths are cleared before decoding, so a picture that fails is tried and logged once, not
  // on every request.
  std::string background = std::exchange(data.BackgroundFile, {});
  std::string fill = std::exchange(data.FillFile, {});
  std::string edge = std::exchange(data.EdgeFile, {});
  try {
    if (!background.empty())
      data.Background = std::make_shared<engine::Sprite>(engine::Image::LoadPng(background), BackgroundPixelsPerUnit);
    if (!fill.empty()) {
      auto profile = std::make_shared<engine::SpriteShapeProfile>();
      profile->fill = std::make_shared<const engine::Image>(engine::Image::LoadPng(fill));
      profile->edge = std::make_shared<const engine::Image>(engine::Image::LoadPng(edge));
      profile->pixelsPerUnit = TerrainPixelsPerUnit;
      // Published only after both images have loaded, so a broken edge picture never leaves a
      // half-filled profile on the theme.
      data.SpriteShape = profile;
    }
  } catch (const std::runtime_error& ex) {
    // The message names the picture; the theme goes on with what did decode.
    engine::Log::Error("Theme {}: {}", LevelThemeName(data.Theme), ex.what());
  }
}

// The first call for a theme may read PNG files; call PrepareTheme earlier to avoid that cost
// here. The result is null if the entry has no background or it failed to decode.
std::shared_ptr<engine::Sprite> ThemeManager::GetBackgroundForTheme(LevelTheme theme) const {
  return Entry(theme).Background;
}

std::shared_ptr<const engine::SpriteShapeProfile> ThemeManager::GetSpriteShapeForTheme(LevelTheme theme) const {
  return Entry(theme).SpriteShape;
}

LevelTheme ThemeManager::GetRandomTheme() const { return GetRandomTheme(engine::Random::Shared()); }

LevelTheme ThemeManager::GetRandomTheme(engine::Random& random) const {
  // The cast needs LevelTheme numbered from 0 without gaps. The draw covers the enum, not the
  // loaded entries, so a drawn theme still needs its own entry before its pictures are requested.
  return static_cast<LevelTheme>(random.Range(0, LevelThemeCount));
}

void ThemeManager::ApplyThemeToTilesContainer(LevelTheme theme, engine::GameObject& container) const {
  std::shared_ptr<const engine::SpriteShapeProfile> profile = GetSpriteShapeForTheme(theme);
  if (!profile) return;
  for (SandSprite* sprite : container.GetComponentsInChildren<SandSprite>()) {
    // A sprite that does not ask for theming keeps its authored look.
    if (!sprite->ApplyTheme()) continue;
    if (auto* shape = sprite->gameObject().GetComponent<engine::SpriteShapeController>()) shape->SetProfile(profile);
  }
}

}  // namespace game
