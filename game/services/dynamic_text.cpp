#include "game/services/dynamic_text.h"

#include <vector>

// GCC 12 with sanitizers reports a false "may be used uninitialized" deep inside std::regex.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#pragma GCC diagnostic pop

#include "game/services/language_manager.h"

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Resume after each replacement, so a translation holding its own key cannot loop.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string TranslateTemplate(const std::string& text, const std::function<std::string(const std::string&)>& getText) {
  static const std::regex keyPattern(R"(\[([^\]]+)\])");
  // Matches are taken from the template as given; replacements only change the result.
  std::vector<std::smatch> matches(std::sregex_iterator(text.begin(), text.end(), keyPattern), std::sregex_iterator());
  std::string result = text;
  for (const std::smatch& match : matches) ReplaceAll(result, match.str(0), getText(match.str(1)));
  return result;
}

DynamicText::DynamicText(engine::TextTarget& textField, std::string text)
    : _textField(&textField), _text(std::move(text)) {}

void DynamicText::UpdateText(const std::string& text) {
  _text = text;
  UpdateTextField();
}

void DynamicText::UpdateTextField() { _textField->SetText(TranslateTemplate(_text, &LanguageManager::GetText)); }

}  // namespace game
