// Maps each theme to its background picture and the terrain look (sprite-shape profile) that
// restyles a level's themed terrain shapes before they turn into sand. Pictures named by file are
// decoded the first time their theme is asked for: a start shows one theme, not all seven.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_shape.h"
#include "game/level/themes/level_theme.h"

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
    // Pictures still to decode, as PNG paths (empty for none): the background, and the fill and
    // edge of the sprite shape.
    std::string BackgroundFile;
    std::string FillFile;
    std::string EdgeFile;
  };

  // A second entry for the same theme is an error (std::invalid_argument).
  explicit ThemeManager(std::vector<ThemeData> themesDataList);

  // content/themes.json with pictures from the generated art folder, left to decode when needed.
  // Throws std::runtime_error naming the file and the field for anything missing or malformed.
  // A picture that exists but cannot be decoded is logged (file and reason) when its theme is
  // first used, and that theme then goes without it.
  static std::vector<ThemeData> LoadThemes(const std::string& jsonPath, const std::string& artFolder);
  static std::string DefaultThemesPath();
  static std::string DefaultArtFolder();

  // Whether the theme has an entry; decodes nothing.
  bool HasTheme(LevelTheme theme) const { return _themesDataDictionary.contains(theme); }
  // Decodes the theme's pictures now, if they are not yet, so a later frame need not.
  void PrepareTheme(LevelTheme theme) const {
    if (HasTheme(theme)) Entry(theme);
  }
  // Every requested theme must have an entry (std::out_of_range otherwise).
  std::shared_ptr<engine::Sprite> GetBackgroundForTheme(LevelTheme theme) const;
  std::shared_ptr<const engine::SpriteShapeProfile> GetSpriteShapeForTheme(LevelTheme theme) const;
  LevelTheme GetRandomTheme() const;
  LevelTheme GetRandomTheme(engine::Random& random) const;
  // Gives the theme's terrain look to every active themed shape under the container.
  void ApplyThemeToTilesContainer(LevelTheme theme, engine::GameObject& container) const;

 private:
  const ThemeData& Entry(LevelTheme theme) const;
  static void DecodePictures(ThemeData& data);

  std::vector<ThemeData> _themesDataList;
  // Entries decode their pictures on first use, behind the const getters.
  mutable std::map<LevelTheme, ThemeData> _themesDataDictionary;
};

}  // namespace game
