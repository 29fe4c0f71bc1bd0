// One remembered label and the template it was last given, so it can be translated again.
#pragma once

#include <functional>
#include <string>

#include "engine/i18n/text_target.h"

namespace game {

// The template with each bracketed key translated: keys are found by "\[([^\]]+)\]", left to right;
// for each match in turn, every occurrence of its whole text (brackets included) in the result so
// far becomes getText(key). So a repeated key is looked up once per match but replaced everywhere
// at the first, and a translation is not searched for keys of its own, except where a later match
// happens to occur in it.
std::string TranslateTemplate(const std::string& text, const std::function<std::string(const std::string&)>& getText);

class DynamicText {
 public:
  // Remembers the template; the label is filled by the first UpdateTextField.
  DynamicText(engine::TextTarget& textField, std::string text);

  void UpdateText(const std::string& text);
  // Fills the label with the template translated in the selected language.
  void UpdateTextField();

  engine::TextTarget& TextField() const { return *_textField; }
  const std::string& Text() const { return _text; }

 private:
  engine::TextTarget* _textField;
  std::string _text;
};

}  // namespace game
