/*
 * Decodes one code point per call and moves on by at least one byte, so a loop up to the end of
 * the text finishes even on broken input. The position must lie inside the text, as the lead byte
 * is read without a check.
 */
#include "engine/ui/utf8.h"

namespace engine::ui::utf8 {

char32_t Next(std::string_view text, size_t& position) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(position);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || position + length > text.size()) {
    ++position;
    return Replacement;
  }
  if (length == 1) {
    ++position;
    return lead;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the next bytes
  // add six bits each, giving 0x82 and then 0x20AC, the euro sign.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char c = byte(position + i);
    if ((c & 0xC0) != 0x80) {
      // Steps over the lead byte alone, since the byte that broke the sequence may start a good
      // character.
      ++position;
      return Replacement;
    }
    code = (code << 6) | (c & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  position += length;
  if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Replacement;
  return code;
}

}  // namespace engine::ui::utf8
