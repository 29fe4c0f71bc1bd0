// Draws a scene through one camera: every active renderer, by sorting layer and order.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Graphics;
class Renderer;
class Scene;

class RenderSystem {
 public:
  void Render(Scene& scene, const Camera& camera, Graphics& graphics);

 private:
  std::vector<Renderer*> _drawList;  // reused between frames
};

}  // namespace engine
