// Reads and checks content/map/map.json against the levels list:
//
//   {"width": 84, "catStart": [1.2, -1.0], "defaultButton": 0,
//    "buttons": [{"level": 0, "position": [3.0, -1.5], "theme": "Meadow"}, ...],
//    "connections": [[0, 1], [1, 2], ...]}
//
// Positions are world units, x from the map's left edge (0 to width), y from the middle of the
// view; connections name buttons by level id. Every level of the list has exactly one button, no
// button names a level the list lacks, themes are LevelTheme names, and the connections join
// every button into one tree. Unknown fields are refused. Every problem is a std::runtime_error
// naming the file and the field: `map.json: buttons[3].theme: unknown theme "Moon"`.
#pragma once

#include <string>

#include "game/level_select/level_select_map.h"

namespace game {

class LevelsList;

class LevelSelectMapLoader {
 public:
  // How far from the middle of the view a button may sit: the view shows 4.2 units either way.
  static constexpr float MaxButtonHeight = 4.2F;

  LevelSelectMapLoader() = delete;

  static LevelSelectMap Load(const std::string& path, const LevelsList& levels);
  // `fileName` starts every error message.
  static LevelSelectMap Parse(const std::string& text, const std::string& fileName, const LevelsList& levels);
  static std::string DefaultPath();
};

}  // namespace game
