/*
 * Splits text at newlines and fills each line with as many words as the width allows, measuring
 * with the font itself. Make hands each paragraph to a LineBreaker, which gathers words in
 * _current and moves them into the layout with Flush.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

class LineBreaker {
 public:
  LineBreaker(const Font& font, float maxWidth, TextLayout& layout)
      : _font(font), _maxWidth(maxWidth), _layout(layout) {}

  void Paragraph(std::string_view paragraph) {
    _current.clear();
    size_t start = 0;
    // The <= lets an empty paragraph through once, so a blank line in the text becomes an empty
    // line in the layout.
    while (start <= paragraph.size()) {
      size_t end = paragraph.find(' ', start);
      if (end == std::string_view::npos) end = paragraph.size();
      AddWord(std::string(paragraph.substr(start, end - start)));
      start = end + 1;
    }
    Flush();
  }

 private:
  int Measure(const std::string& text) const { return Graphics::MeasureText(_font, text).x; }
  bool Fits(const std::string& text) const {
    return _maxWidth <= 0.0F || static_cast<float>(Measure(text)) <= _maxWidth;
  }

  void AddWord(const std::string& word) {
    std::string candidate = _current.empty() ? word : _current + " " + word;
    if (Fits(candidate)) {
      _current = candidate;
      return;
    }
    // The space at the break goes into neither line.
    if (!_current.empty()) Flush();
    if (Fits(word)) {
      _current = word;
      return;
    }
    // The end of a broken word stays in _current, so the next word can join it on the same line.
    BreakWord(word);
  }

  // Character by character: at least one per line, so an impossibly narrow width still ends.
  void BreakWord(const std::string& word) {
    size_t position = 0;
    while (position < word.size()) {
      size_t before = position;
      utf8::Next(word, position);
      std::string candidate = _current + word.substr(before, position - before);
      if (!_current.empty() && !Fits(candidate)) {
        Flush();
        // Set only when a word is really split; a lone glyph wider than the width is not flagged.
        _layout.brokenWord = true;
        _current = word.substr(before, position - before);
      } else {
        _current = candidate;
      }
    }
  }

  void Flush() {
    _layout.lines.push_back({_current, Measure(_current)});
    _current.clear();
  }

  const Font& _font;
  float _maxWidth;
  TextLayout& _layout;
  std::string _current;
};

}  // namespace

int TextLayout::Width() const {
  int width = 0;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  return width;
}

float TextLayout::Height(float spacing) const {
  // Without this, size() - 1 would wrap around to a huge number. Three lines with skip 20, height
  // 24 and spacing 1.5 give 2 * 20 * 1.5 + 24 = 84.
  if (lines.empty()) return 0.0F;
  return static_cast<float>(lines.size() - 1) * static_cast<float>(lineSkip) * spacing + static_cast<float>(lineHeight);
}

TextLayout TextLayout::Make(const Font& font, const std::string& utf8, float maxWidth) {
  TextLayout layout;
  layout.lineSkip = Graphics::LineSkip(font);
  layout.lineHeight = Graphics::LineHeight(font);
  if (utf8.empty() || !font.Valid()) return layout;
  LineBreaker breaker(font, maxWidth, layout);
  size_t start = 0;
  // Text ending in a newline gets a final empty line, again through the <=.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    breaker.Paragraph(std::string_view(utf8).substr(start, end - start));
    start = end + 1;
  }
  return layout;
}

}  // namespace engine::ui
