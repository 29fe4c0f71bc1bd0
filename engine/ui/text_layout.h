// Breaks a text into lines for one font: at every newline, and where a width is given, between
// words so that no line is wider (a word wider than the whole width is broken between characters).
// Sizes are in pixels of that font.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/graphics.h"

namespace engine::ui {

struct TextLine {
  std::string text;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int lineSkip = 0;    // baseline to baseline
  int lineHeight = 0;  // one line's glyph box
  // A word was wider than the whole width and had to be broken between characters.
  bool brokenWord = false;

  int Width() const;
  // From the top of the first line's box to the bottom of the last one's, with lines `spacing`
  // line skips apart.
  float Height(float spacing = 1.0F) const;

  // maxWidth <= 0 breaks at newlines only.
  static TextLayout Make(const Font& font, const std::string& utf8, float maxWidth);
};

}  // namespace engine::ui
