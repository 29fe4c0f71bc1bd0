/*
 * Keeps the queue of changed cells that the off-screen painter shares, along with the world
 * corners of the display. Initialize comes before painting, since it empties the queue and sizes
 * the painter's texture for the grid.
 */
#include "game/sand_view/sand_renderer.h"

#include "game/sand/sand_world_pro.h"

namespace game {

SandRenderer::SandRenderer() { SetOutputRect(_outputRect); }

void SandRenderer::SetOutputRect(engine::Rect worldRect) {
  _outputRect = worldRect;
  float left = worldRect.x;
  float bottom = worldRect.y;
  float right = worldRect.x + worldRect.width;
  float top = worldRect.y + worldRect.height;
  _outputWorldCorners = {engine::Vector2{left, bottom}, engine::Vector2{left, top}, engine::Vector2{right, top},
                         engine::Vector2{right, bottom}};
}

void SandRenderer::Initialize(SandWorldPro& sandWorld) {
  _sandWorld = &sandWorld;
  int width = sandWorld.WorldWidth();
  int height = sandWorld.WorldHeight();
  // One cell as a fraction of the grid, 0.003125 for a width of 320, held once for all quads.
  QuadData::Width = 1.0F / static_cast<float>(width);
  QuadData::Height = 1.0F / static_cast<float>(height);
  _sandRenderList.Clear();
  _rendererCamera.Initialize(&_sandRenderList, width, height);
  SetOutputRect(_outputRect);
}

QuadQueue& SandRenderer::Queue() {
  // The lock is checked, not taken: the caller must keep holding it for as long as it uses the
  // returned queue.
  SandWorldPro::syncLock.AssertHeld();
  return _sandRenderList;
}

void SandRenderer::SetColor(int x, int y, engine::Color color, bool water) {
  SandWorldPro::syncLock.AssertHeld();
  _sandRenderList.PushBack(QuadData::FromColor(x, y, color, water));
}

}  // namespace game
