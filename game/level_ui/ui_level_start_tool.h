// One tool of the level's allowance in the level-start popup: the tool's icon and how many uses
// the level gives. It only shows; the toolbox bar of the level is where tools are picked.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ToolData;

class UILevelStartTool : public engine::Component {
 public:
  // The item template's parts, set when the template is built.
  void SetParts(engine::ui::Image* icon, engine::ui::Text* usesLabel);
  // Where the icon pictures ("<Icon>.png") are read from.
  void SetIconFolder(std::string folder) { _iconFolder = std::move(folder); }

  // Shows the catalogue entry's icon and "x{uses}" (the count only when the catalogue shows
  // counts for that tool), and the item itself.
  void Show(const ToolData& toolData, int32_t uses);

  engine::ui::Image* Icon() const { return _icon; }
  engine::ui::Text* UsesLabel() const { return _usesLabel; }

 private:
  engine::ui::Image* _icon = nullptr;
  engine::ui::Text* _usesLabel = nullptr;
  std::string _iconFolder;
  // The icon shown now, so showing the same tool again reads no file.
  std::string _shownIcon;
};

}  // namespace game
