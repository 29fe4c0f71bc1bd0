/*
 * Paints the shared queue and empties it under a single hold of syncLock, so no quad can slip in
 * between and be cleared unpainted.
 */
#include "game/sand_view/sand_renderer_camera.h"

#include <mutex>

#include "game/sand/quad_data.h"
#include "game/sand/sand_world_pro.h"

namespace game {

void SandRendererCamera::Initialize(QuadQueue* renderList, int width, int height) {
  _renderList = renderList;
  _renderTexture.Create(width, height);
  _initialized = true;
}

void SandRendererCamera::Paint() {
  if (!_initialized) return;
  std::scoped_lock lock(SandWorldPro::syncLock);
  _renderTexture.Paint(*_renderList);
  _renderList->Clear();
}

}  // namespace game
