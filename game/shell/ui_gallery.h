// A screen that shows the interface toolkit at work: a rounded panel with, for each chosen
// language, a few of the game's own texts, a slider with a label that follows its value, and two
// buttons (undo steps the slider back through its earlier values and greys out when there is
// nothing to undo; the other makes the slider's knob bounce). The executable's --gallery option
// shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Localization;
class Scene;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UIGallery : public engine::Component {
 public:
  static constexpr const char* ObjectName = "UIGallery";
  // The slider's word, a colon and the value: "Sand: 6".
  static constexpr const char* SliderKey = "SAND";

  struct Column {
    std::string localeCode;
    std::string sliderWord;  // the translation of SliderKey
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* valueLabel = nullptr;
    engine::ui::Button* undoButton = nullptr;
    engine::ui::Button* bounceButton = nullptr;
    // Values the slider had before each change, the latest last.
    std::vector<float> history;
  };

  // Makes the gallery canvas as a new root of the scene, with one column per locale code, in order.
  // Codes the localisation does not know are logged and left out; with none left, English is shown.
  // The selected locale is the same afterwards as before.
  static UIGallery& Build(engine::Scene& scene, engine::Localization& localization,
                          const std::vector<std::string>& localeCodes = {"de", "ru"});

  const std::vector<Column>& Columns() const { return _columns; }

 private:
  void Wire(size_t index);
  void OnSliderChanged(size_t index, float value);
  void Undo(size_t index);
  void Bounce(size_t index);
  void RefreshUndo(Column& column);

  std::vector<Column> _columns;
  // The value each slider showed last, to record where a change came from.
  std::vector<float> _shown;
  bool _undoing = false;
};

}  // namespace game
