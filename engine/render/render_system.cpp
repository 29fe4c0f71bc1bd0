/*
 * Gathers the enabled renderers under each scene root, sorts them by layer and order, clears the
 * target and draws them in that sequence, so later ones land on top. Rendering into a texture runs
 * the same pass with the target and the camera's pixel size switched around it.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void RenderSystem::Render(Scene& scene, const Camera& camera, Graphics& graphics) {
  _drawList.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    for (Renderer* r : scene.Root(i).GetComponentsInChildren<Renderer>())
      if (r->Enabled()) _drawList.push_back(r);
  }
  // Stable, so equal keys keep the order of the scene tree.
  std::stable_sort(_drawList.begin(), _drawList.end(), [](const Renderer* a, const Renderer* b) {
    if (a->SortingLayerIndex() != b->SortingLayerIndex()) return a->SortingLayerIndex() < b->SortingLayerIndex();
    return a->SortingOrder() < b->SortingOrder();
  });
  graphics.Clear(camera.BackgroundColor());
  RenderContext context{graphics, camera};
  for (Renderer* r : _drawList) r->Draw(context);
}

void RenderSystem::RenderInto(Scene& scene, Camera& camera, Graphics& graphics, const Texture& target) {
  // MayBeVisible tests against the camera's pixel size, so it must match the texture while drawing
  // and return to the old value afterwards.
  Vector2Int previous = camera.PixelSize();
  graphics.SetRenderTarget(target);
  camera.SetPixelSize({target.Width(), target.Height()});
  Render(scene, camera, graphics);
  graphics.SetRenderTarget(Texture());
  camera.SetPixelSize(previous);
}

}  // namespace engine
