// The player's text size: one factor on the font size of every interface text, for players who
// want larger print. A change reaches every canvas at its next layout, so open screens follow at
// once. Where a text's box cannot grow, the text shrinks back toward its own size, never below.
#pragma once

namespace engine::ui {

class TextScale {
 public:
  static float Get();
  // Factors below 1 are taken as 1: the setting only ever enlarges.
  static void Set(float factor);
  // Counts the changes, so a canvas can tell that its layout is stale.
  static unsigned Generation();
};

}  // namespace engine::ui
