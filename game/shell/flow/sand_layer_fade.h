// Shows the sand layer (the sand and water displays) while its canvas group is visible: the flow
// fades the sand in and out with the screens through a CanvasGroupFade on this object.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Renderer;
}

namespace game {

class SandLayerFade : public engine::Component {
 public:
  void SetLayers(std::vector<engine::Renderer*> layers) { _layers = std::move(layers); }

 protected:
  void LateUpdate() override;

 private:
  std::vector<engine::Renderer*> _layers;
};

}  // namespace game
