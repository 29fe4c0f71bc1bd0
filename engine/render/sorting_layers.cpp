/*
 * Turns a layer name into its position in one fixed list, the number that renderers sort by.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
  // Renderer starts with index 4 without a lookup, so "Default" must stay fifth here.
  static const std::vector<std::string> names{"Background", "Sand", "UnderwaterSprites", "Water",
                                              "Default",    "Effects", "UI"};
  return names;
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& names = Names();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
  return static_cast<int>(it - names.begin());
}

}  // namespace engine
