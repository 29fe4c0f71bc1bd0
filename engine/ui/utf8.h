// Just enough UTF-8 for text layout: stepping over code points and reading them. A malformed
// byte reads as U+FFFD and counts as one code point, so broken text still lays out.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::ui::utf8 {

constexpr char32_t Replacement = 0xFFFD;

// Reads the code point at `position` and moves `position` past it.
char32_t Next(std::string_view text, size_t& position);

}  // namespace engine::ui::utf8
