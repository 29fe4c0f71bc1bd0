// The off-screen painter: owns the sand texture and, once per frame, paints the queued quads
// into it. The texture keeps its pixels between frames; only changed cells are written.
#pragma once


#include "engine/core/component.h"
#include "game/sand_view/sand_texture.h"

namespace game {

class QuadQueue;

class SandRendererCamera : public engine::Component {
 public:
  // renderList is the renderer's queue, shared; the texture starts all key colour.
  void Initialize(QuadQueue* renderList, int width, int height);
  // Main thread, once per frame: takes syncLock, paints every queued quad in order, empties the
  // queue. Does nothing before Initialize.
  void Paint();

  bool Initialized() const { return _initialized; }
  SandTexture& RenderTexture() { return _renderTexture; }
  const SandTexture& RenderTexture() const { return _renderTexture; }

 private:
  bool _initialized = false;
  QuadQueue* _renderList = nullptr;
  SandTexture _renderTexture;
};

}  // namespace game
