// Draws a scene through one camera: every active renderer, by sorting layer and order.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Graphics;
class Texture;
class Renderer;
class Scene;

class RenderSystem {
 public:
  void Render(Scene& scene, const Camera& camera, Graphics& graphics);
  // The same into a render texture; the camera's pixel size follows the texture meanwhile.
  void RenderInto(Scene& scene, Camera& camera, Graphics& graphics, const Texture& target);

 private:
  std::vector<Renderer*> _drawList;  // reused between frames
};

}  // namespace engine
