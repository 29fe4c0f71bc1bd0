// The ordered list of levels, read from content/levels/levels.json. Ids are list positions, so the
// fifth entry is level 4 whatever it is called; an entry may be left empty (null) and keeps its
// place. Every field is checked when the file is read: a broken file is refused with its name,
// the entry and the field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/loading/level_data.h"
#include "game/level/progress/level_entries.h"

namespace game {

class LevelsList : public LevelEntries {
 public:
  LevelsList() = default;
  LevelsList(game::WorldType worldType, std::vector<std::optional<LevelData>> levels);

  // Throws std::runtime_error naming the file, the entry and the field, a line for each broken entry.
  static LevelsList LoadFile(const std::string& path);
  // The same from text already read; path names the file and gives the templates' folder.
  static LevelsList Parse(const std::string& text, const std::string& path);
  static std::string DefaultPath();

  game::WorldType WorldType() const { return _worldType; }
  const std::vector<std::optional<LevelData>>& Levels() const { return _levels; }
  // The entry of that id, or none when it is out of range or left empty.
  const LevelData* Find(int32_t levelId) const;
  // The folder the templates' references are relative to.
  const std::string& Folder() const { return _folder; }
  std::string TemplatePath(const LevelData& level) const;
  // Reads every entry's template: one line per level that could not be played, naming the level,
  // the file and the problem. Empty when every level can be loaded.
  std::vector<std::string> CheckTemplates() const;

  int Count() const override { return static_cast<int>(_levels.size()); }
  std::optional<LevelEntry> Entry(int index) const override;

 private:
  // Gives every present entry its position as id and the list's world.
  void NumberEntries();

  game::WorldType _worldType = game::WorldType::World1;
  std::vector<std::optional<LevelData>> _levels;
  std::string _folder;
};

}  // namespace game
