// Shows the grid as one texture with one pixel per cell. The simulation thread queues the quads
// of changed cells (SetColor); once per frame the main thread calls Paint, which writes them into
// the CPU texture; the platform layer then uploads Texture().SandPixels() to the sand display and
// Texture().WaterPixels() to the water display (tinted SandTint and WaterTint), uploading only
// when Texture().Changed() and calling Texture().MarkUploaded() afterwards.
//
// The display rectangle (SetOutputRect) fixes OutputWorldCorners and with them every conversion
// between world and cell positions; set it before SandWorldPro::CreateWorld.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/sand/quad_data.h"
#include "game/sand/sand_render_target.h"
#include "game/sand_view/sand_renderer_camera.h"

namespace game {

class SandWorldPro;

class SandRenderer : public engine::Component, public SandRenderTarget {
 public:
  static constexpr engine::Color SandTint{1.0F, 1.0F, 1.0F, 1.0F};
  static constexpr engine::Color WaterTint{1.0F, 1.0F, 1.0F, 0.8F};

  SandRenderer();

  // The world rectangle covered by the sand display (16 x 8 units about the origin by default).
  void SetOutputRect(engine::Rect worldRect);
  // Bottom-left, top-left, top-right, bottom-right.
  const std::array<engine::Vector2, 4>& OutputWorldCorners() const override { return _outputWorldCorners; }

  // Called once by SandWorldPro::CreateWorld.
  void Initialize(SandWorldPro& sandWorld) override;
  // Simulation thread, under syncLock: queues the cell's quad with its new colour.
  void SetColor(int x, int y, engine::Color color, bool water = false);
  // The queue the render pass appends to (SandZone::Render).
  QuadQueue& Queue() override;
  // Main thread, once per frame after the ticks: paints the queue into the texture.
  void Paint() { _rendererCamera.Paint(); }

  SandTexture& Texture() { return _rendererCamera.RenderTexture(); }
  SandRendererCamera& RendererCamera() { return _rendererCamera; }
  const QuadQueue& RenderList() const { return _sandRenderList; }

 private:
  SandWorldPro* _sandWorld = nullptr;
  SandRendererCamera _rendererCamera;
  QuadQueue _sandRenderList;
  engine::Rect _outputRect{-8.0F, -4.0F, 16.0F, 8.0F};
  std::array<engine::Vector2, 4> _outputWorldCorners{};
};

}  // namespace game
