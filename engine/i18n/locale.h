// A language the game can be shown in, and the set that ships with it.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct Locale {
  std::string Code;        // identifier code, also the strings file's name: "de", "pt-BR"
  std::string NativeName;  // the language's own name for itself: "Deutsch"

  bool operator==(const Locale&) const = default;
};

// In the order the options cycle through them; English first, as it is also the fallback.
const std::vector<Locale>& ShippedLocales();

}  // namespace engine
