// Where the game's fonts live: the rounded game font and a wide-coverage fallback.
#pragma once

#include <string>

namespace engine {

struct Fonts {
  // Quicksand: the game's face; Latin only.
  static std::string GamePath(bool bold = true);
  // DejaVu Sans: Cyrillic, Polish, Turkish and symbols that the game font lacks.
  static std::string FallbackPath(bool bold = true);
};

}  // namespace engine
