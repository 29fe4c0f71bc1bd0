/*
 * Collects pairs of level pictures and lays them out on one sheet, which is written as a PNG.
 * Adding a pair only stores copies; all layout and drawing waits until saving, when the number of
 * rows is known. For each pair the two shots are shrunk into place first and the level number is
 * stamped over the start shot last, since the shot would otherwise paint over it. Saving leaves
 * the stored pairs untouched.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace level_check {
namespace {

// Smaller than PairGap, so the two shots of a level read as one pair.
constexpr int Gap = 6;
constexpr int PairGap = 18;
constexpr engine::Color32 Background{24, 24, 28, 255};
constexpr engine::Color32 Missing{60, 60, 66, 255};

// Digits of a 3 x 5 pixel font, row by row from the top, for the level numbers.
constexpr const char* Digits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}};

// Box filter down to the shot size: every target pixel averages the source pixels it covers.
void DrawShrunk(engine::Image& sheet, const engine::Image& shot, int left, int top) {
  for (int y = 0; y < ContactSheet::ShotHeight; ++y)
    for (int x = 0; x < ContactSheet::ShotWidth; ++x) {
      // An empty shot has no pixels to average, so its area is filled before any are read.
      if (shot.Empty()) {
        sheet.At(left + x, top + y) = Missing;
        continue;
      }
      // A 640 pixel wide shot gives target column 5 the source columns 10 and 11. When the shot is
      // narrower than the target, both bounds can round to the same column; the max then keeps one
      // column in the range, so the divisor n is never zero.
      int x0 = x * shot.Width() / ContactSheet::ShotWidth;
      int x1 = std::max(x0 + 1, (x + 1) * shot.Width() / ContactSheet::ShotWidth);
      int y0 = y * shot.Height() / ContactSheet::ShotHeight;
      int y1 = std::max(y0 + 1, (y + 1) * shot.Height() / ContactSheet::ShotHeight);
      unsigned sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const engine::Color32& c = shot.At(sx, sy);
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      // The source's alpha is ignored and the sheet stays opaque.
      sheet.At(left + x, top + y) = {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                                     static_cast<uint8_t>(sum[2] / n), 255};
    }
}

// Each digit takes three font columns and a blank one, each 4 pixels wide, plus one blank column
// in front: "12" makes a black box 2 * 16 + 4 = 36 wide and 28 high. The number must not be
// negative, because each character indexes Digits directly.
void DrawNumber(engine::Image& sheet, int number, int left, int top) {
  constexpr int Scale = 4;
  std::string text = std::to_string(number);
  int width = static_cast<int>(text.size()) * 4 * Scale + Scale;
  for (int y = 0; y < 7 * Scale; ++y)
    for (int x = 0; x < width; ++x) sheet.At(left + x, top + y) = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        if (Digits[text[i] - '0'][row][col] != '#') continue;
        for (int dy = 0; dy < Scale; ++dy)
          for (int dx = 0; dx < Scale; ++dx)
            sheet.At(left + Scale + static_cast<int>(i) * 4 * Scale + col * Scale + dx, top + Scale + row * Scale + dy) = {
                255, 255, 255, 255};
      }
}

}  // namespace

void ContactSheet::Add(int level, const engine::Image& start, const engine::Image& end) {
  _entries.push_back({level, start, end});
}

bool ContactSheet::Save(const std::string& path) const {
  // Rounds up, so a partly filled row still gets its space: 5 pairs give (5 + 3) / 4 = 2 rows.
  // With no pairs the sheet is a bare strip 18 pixels high.
  int rows = (static_cast<int>(_entries.size()) + PairsPerRow - 1) / PairsPerRow;
  int pairWidth = 2 * ShotWidth + Gap;
  int width = PairsPerRow * pairWidth + (PairsPerRow + 1) * PairGap;
  int height = rows * ShotHeight + (rows + 1) * PairGap;
  engine::Image sheet(width, std::max(height, 1), Background);
  for (size_t i = 0; i < _entries.size(); ++i) {
    // Pair index 5 falls in column 1 of row 1, so its left is 18 + 664 = 682 and its top 18 + 198
    // = 216.
    int left = PairGap + static_cast<int>(i % PairsPerRow) * (pairWidth + PairGap);
    int top = PairGap + static_cast<int>(i / PairsPerRow) * (ShotHeight + PairGap);
    DrawShrunk(sheet, _entries[i].start, left, top);
    DrawShrunk(sheet, _entries[i].end, left + ShotWidth + Gap, top);
    DrawNumber(sheet, _entries[i].level, left, top);
  }
  return sheet.SavePng(path);
}

}  // namespace level_check
