// Ties the world-space map to the interface scroll view: every frame the scroll content is made
// as long as the map is on screen, and the map root follows the content's left edge, so dragging
// the interface moves the landscape, its buttons and the cat together.
#pragma once

#include "engine/core/component.h"
#include "engine/di/injectable.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class LevelSelectScroll : public engine::Component, public engine::Injectable {
 public:
  // The scroll view's content; the map is `mapWidth` world units long.
  void SetParts(engine::ui::RectTransform* uiScroll, float mapWidth, float margin = 0.0F);

  // Requires the camera "MainCamera".
  void Inject(engine::Container& container) override;

  float MapWidth() const { return _mapWidth; }
  // Sizes the content and moves the map to it now (also done every frame).
  void Follow();
  // Where the map root would stand (world x) for the content at this anchored x, and back.
  float MapXForContentX(float contentX) const;
  float ContentXForMapX(float mapX) const;

 protected:
  void LateUpdate() override;

 private:
  void SizeContent();
  // World units per canvas unit at the current camera and canvas scale.
  float WorldPerCanvasUnit() const;

  engine::ui::RectTransform* _uiScroll = nullptr;
  float _margin = 0.0F;
  float _mapWidth = 0.0F;
  engine::Camera* _camera = nullptr;
};

}  // namespace game
