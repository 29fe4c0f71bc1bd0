// Maps each theme to its background picture and the terrain look (sprite-shape profile) that
// restyles a level's themed terrain shapes before they turn into sand.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_shape.h"
#include "game/level/level_theme.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace game {

class ThemeManager {
 public:
  struct ThemeData {
    LevelTheme Theme = LevelTheme::Meadow;
    std::shared_ptr<engine::Sprite> Background;
    // May be empty: the theme then leaves terrain as authored.
    std::shared_ptr<const engine::SpriteShapeProfile> SpriteShape;
  };

  // A second entry for the same theme is an error (std::invalid_argument).
  explicit ThemeManager(std::vector<ThemeData> themesDataList);

  // content/themes.json with pictures from the generated art folder. Throws std::runtime_error
  // naming the file and the field for anything missing or malformed.
  static std::vector<ThemeData> LoadThemes(const std::string& jsonPath, const std::string& artFolder);
  static std::string DefaultThemesPath();
  static std::string DefaultArtFolder();

  // Every requested theme must have an entry (std::out_of_range otherwise).
  std::shared_ptr<engine::Sprite> GetBackgroundForTheme(LevelTheme theme) const;
  std::shared_ptr<const engine::SpriteShapeProfile> GetSpriteShapeForTheme(LevelTheme theme) const;
  LevelTheme GetRandomTheme() const;
  LevelTheme GetRandomTheme(engine::Random& random) const;
  // Gives the theme's terrain look to every active themed shape under the container.
  void ApplyThemeToTilesContainer(LevelTheme theme, engine::GameObject& container) const;

 private:
  const ThemeData& Entry(LevelTheme theme) const;

  std::vector<ThemeData> _themesDataList;
  std::map<LevelTheme, ThemeData> _themesDataDictionary;
};

}  // namespace game
