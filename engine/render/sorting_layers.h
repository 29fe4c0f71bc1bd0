// Named drawing-order layers, bottom to top. Renderers draw by layer, then by order in layer.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Background, sand, sprites under water, the water display, ordinary sprites, effects, interface.
  static const std::vector<std::string>& Names();
  // Unknown names draw with "Default".
  static int IndexOf(const std::string& name);
};

}  // namespace engine
