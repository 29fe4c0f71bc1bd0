// Feeds arbitrary bytes to the level list reader: only std::runtime_error may come out, and a list
// that is read numbers its entries by position and keeps every template inside its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/level/loading/levels_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  game::LevelsList list;
  try {
    list = game::LevelsList::Parse(text, "levels/levels.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (int id = 0; id < list.Count(); ++id) {
    const game::LevelData* level = list.Find(id);
    if (level == nullptr) continue;
    if (level->LevelId != id || level->LevelReference.empty()) std::abort();
    if (level->LevelReference.find("..") != std::string::npos || level->LevelReference[0] == '/') std::abort();
    if (level->Missions.TimeRequired < 0.0F) std::abort();
  }
  return 0;
}
