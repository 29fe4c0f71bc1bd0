#include "engine/render/fonts.h"

namespace engine {

// Installed by the set-up script from Debian's fonts-quicksand and fonts-dejavu-core.
std::string Fonts::GamePath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
              : "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
}

std::string Fonts::FallbackPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace engine
