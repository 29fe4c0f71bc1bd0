/*
 * Puts the sand renderer's two pixel buffers on screen as separate tinted textures stretched over
 * the same world rectangle. LateUpdate paints the queued cells into the buffers. Whichever pass
 * draws first in a frame, sand or water, then uploads both through WaterTexture, and the other
 * pass reuses the result. WaterDisplay holds no texture of its own; it only gives the water its
 * own sorting layer and hands the drawing back to SandDisplay.
 */
#include "game/sand_view/sand_display.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"

namespace game {
namespace {

void DrawOver(engine::RenderContext& context, engine::StretchedLayer& layer, const engine::Texture& texture,
              const engine::Color32* pixels, engine::Rect world, engine::Color tint) {
  engine::Vector2 bottomLeft = context.camera.WorldToScreenPoint({world.x, world.y});
  engine::Vector2 topRight = context.camera.WorldToScreenPoint({world.x + world.width, world.y + world.height});
  engine::DrawOptions options;
  options.tint = tint;
  layer.Draw(context.graphics, texture, pixels,
             {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y}, options);
}

// Uploads only the rows painted since the last upload: a falling heap changes a few of them.
void UploadRows(engine::Graphics& graphics, engine::Texture& target, engine::StretchedLayer& layer,
                const engine::Color32* pixels, const TextureRows& rows) {
  if (rows.Empty()) return;
  graphics.UpdateTextureRows(target, pixels, rows.first, rows.Count());
  layer.Changed(rows.first, rows.Count());
}

}  // namespace

void SandDisplay::Awake() { SetSortingLayerName("Sand"); }

void SandDisplay::LateUpdate() {
  if (_sandRenderer != nullptr) _sandRenderer->Paint();
}

engine::Rect SandDisplay::WorldRect() const {
  // Corner 0 is the bottom left and corner 2 the top right, so corners (-8, -4) and (8, 4) give a
  // rectangle of 16 by 8. The renderer must be set.
  const auto& corners = _sandRenderer->OutputWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool SandDisplay::HasWater() const { return _sandRenderer != nullptr && _sandRenderer->Texture().HasWater(); }

void SandDisplay::Upload(engine::Graphics& graphics) {
  SandTexture& texture = _sandRenderer->Texture();
  // A texture made on the first upload or after a size change has none of the earlier rows, so
  // both buffers go up whole here instead of by dirty rows.
  if (!_sandTexture.Valid() || _sandTexture.Width() != texture.Width() || _sandTexture.Height() != texture.Height()) {
    _sandTexture = graphics.CreateStreamingTexture(texture.Width(), texture.Height());
    _waterTexture = graphics.CreateStreamingTexture(texture.Width(), texture.Height());
    graphics.UpdateTexture(_sandTexture, texture.SandPixels().data());
    graphics.UpdateTexture(_waterTexture, texture.WaterPixels().data());
    _sandLayer.Changed(0, texture.Height());
    _waterLayer.Changed(0, texture.Height());
    texture.MarkUploaded();
  }
  UploadRows(graphics, _sandTexture, _sandLayer, texture.SandPixels().data(), texture.DirtyRows());
  UploadRows(graphics, _waterTexture, _waterLayer, texture.WaterPixels().data(), texture.WaterDirtyRows());
  texture.MarkUploaded();
}

const engine::Texture& SandDisplay::WaterTexture(engine::Graphics& graphics) {
  // The stored frame starts at -1, so the first call uploads. Both callers in the displays check
  // the renderer for null before they come here, because Upload uses it unchecked.
  long long frame = scene().time().frameCount;
  if (frame != _uploadedFrame) {
    Upload(graphics);
    _uploadedFrame = frame;
  }
  return _waterTexture;
}

void SandDisplay::Draw(engine::RenderContext& context) {
  if (_sandRenderer == nullptr) return;
  // Called for its upload alone; the returned water texture is not needed in this pass.
  WaterTexture(context.graphics);
  DrawOver(context, _sandLayer, _sandTexture, _sandRenderer->Texture().SandPixels().data(), WorldRect(),
           SandRenderer::SandTint);
}

void WaterDisplay::Awake() { SetSortingLayerName("Water"); }

void SandDisplay::DrawWater(engine::RenderContext& context) {
  if (_sandRenderer == nullptr) return;
  const engine::Texture& water = WaterTexture(context.graphics);
  // Fully transparent pixels leave the picture as it is, so a level without water skips the pass.
  if (!HasWater()) return;
  DrawOver(context, _waterLayer, water, _sandRenderer->Texture().WaterPixels().data(), WorldRect(),
           SandRenderer::WaterTint);
}

void WaterDisplay::Draw(engine::RenderContext& context) {
  // A disabled sand display takes the water with it, since both pictures come from the same
  // renderer.
  if (_sandDisplay == nullptr || !_sandDisplay->Enabled()) return;
  _sandDisplay->DrawWater(context);
}

}  // namespace game
