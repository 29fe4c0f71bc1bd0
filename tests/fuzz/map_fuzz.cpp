// Feeds arbitrary bytes to the level select map reader, against the shipped level list: only
// std::runtime_error may come out, and a map that is read has one button per level of the list,
// each on the landscape, and roads between buttons only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/level/loading/levels_list.h"
#include "game/level_select/level_select_map_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::LevelsList levels = game::LevelsList::LoadFile(game::LevelsList::DefaultPath());
  std::string text(reinterpret_cast<const char*>(data), size);
  game::LevelSelectMap map;
  try {
    map = game::LevelSelectMapLoader::Parse(text, "map.json", levels);
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (int id = 0; id < levels.Count(); ++id)
    if (levels.Find(id) != nullptr && map.Find(id) == nullptr) std::abort();
  for (const auto& button : map.Buttons) {
    if (levels.Find(button.LevelId) == nullptr) std::abort();
    if (!(button.Position.x >= 0.0F && button.Position.x <= map.Width)) std::abort();
    if (!(std::fabs(button.Position.y) <= game::LevelSelectMapLoader::MaxButtonHeight)) std::abort();
  }
  for (const auto& [from, to] : map.Connections)
    if (map.Find(from) == nullptr || map.Find(to) == nullptr) std::abort();
  if (map.Find(map.DefaultButton) == nullptr) std::abort();
  return 0;
}
