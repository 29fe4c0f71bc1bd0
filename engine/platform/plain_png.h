// The pictures the game ships are all one plain kind of PNG: 8 bits a channel, grey, grey and
// alpha, RGB or RGBA, not interlaced, no transparent colour key. These are decoded here with
// libdeflate, which inflates several times faster than stb_image's own inflater, into rows kept
// from one picture to the next: a backdrop decodes in about four fifths of stb_image's time, the
// rest being the row filters, which any decoder must undo byte by byte. Any other file, or one
// that does not decode cleanly, is left to stb_image, which decodes it or says what is wrong.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/image.h"

namespace engine {

// The picture in a PNG file's bytes, or nothing when it is not a plain PNG or is broken.
std::optional<Image> DecodePlainPng(std::string_view file);

}  // namespace engine
