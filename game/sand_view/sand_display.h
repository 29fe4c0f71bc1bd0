// Draws the sand texture over the grid's world rectangle: SandDisplay on the "Sand" layer, and
// WaterDisplay on the "Water" layer above the underwater sprites, so that sprites moved under the
// water look submerged. Painting the queued cells happens every frame (LateUpdate); uploading to
// the renderer only on frames that are drawn.
#pragma once

#include "engine/platform/graphics.h"
#include "engine/platform/stretched_layer.h"
#include "engine/render/renderer.h"

namespace game {

class SandRenderer;

class SandDisplay : public engine::Renderer {
 public:
  void SetSandRenderer(SandRenderer* renderer) { _sandRenderer = renderer; }
  // Uploads the changed buffers (once per drawn frame) and hands out the water picture.
  const engine::Texture& WaterTexture(engine::Graphics& graphics);
  engine::Rect WorldRect() const;
  // Whether the water display has a visible pixel; without one its pass changes nothing.
  bool HasWater() const;

  void Draw(engine::RenderContext& context) override;
  // The water layer, for the water display.
  void DrawWater(engine::RenderContext& context);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Upload(engine::Graphics& graphics);

  SandRenderer* _sandRenderer = nullptr;
  engine::Texture _sandTexture;
  engine::Texture _waterTexture;
  engine::StretchedLayer _sandLayer;
  engine::StretchedLayer _waterLayer;
  long long _uploadedFrame = -1;
};

class WaterDisplay : public engine::Renderer {
 public:
  void SetSandDisplay(SandDisplay* display) { _sandDisplay = display; }
  void Draw(engine::RenderContext& context) override;

 protected:
  void Awake() override;

 private:
  SandDisplay* _sandDisplay = nullptr;
};

}  // namespace game
