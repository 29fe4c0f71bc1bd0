// The level select map as content/map/map.json lays it out: how long the landscape is, where the
// cat starts, a button per level with its place and theme, and the roads between buttons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/level/themes/level_theme.h"

namespace game {

struct LevelSelectMap {
  struct Button {
    int LevelId = 0;
    // World units from the map's left edge, y from the middle of the view.
    engine::Vector2 Position;
    LevelTheme Theme = LevelTheme::Meadow;
  };

  float Width = 0.0F;
  engine::Vector2 CatStart;
  int DefaultButton = 0;
  // In the order the file gives them.
  std::vector<Button> Buttons;
  // Level ids of the two ends of each road, in the file's order.
  std::vector<std::pair<int, int>> Connections;

  // The button of that level, or null.
  const Button* Find(int levelId) const {
    for (const Button& button : Buttons)
      if (button.LevelId == levelId) return &button;
    return nullptr;
  }
};

}  // namespace game
