// A frame's drawing calls kept and compared with the frame before, so that drawing does only
// what changed: a frame equal to the last is not drawn at all, and the calls at the bottom of the
// picture that stayed the same (background, settled sand) are kept drawn in a texture of the
// screen's size and format, which the next frames copy instead of drawing them again. Copying
// that texture gives exactly the pixels the calls would give, so the picture never differs.
//
// On the software renderer the screen keeps its pixels from one frame to the next, so a frame
// that changed in a small part (a cat's tail swaying) redraws and presents only the areas that
// changed, clipped to them, instead of the whole screen.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/platform/draw_command.h"

namespace engine {

class RetainedFrame {
 public:
  explicit RetainedFrame(SDL_Renderer* renderer);
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  void Record(DrawCommand command) { _current.push_back(std::move(command)); }
  bool References(const Texture& texture) const;
  // Runs the calls recorded so far at once, and forgets the frames before: for a frame that
  // must change the renderer's state before it ends.
  void RunNow(long long& draws);
  // Draws the recorded frame onto the screen. False when it equals the last frame drawn, which
  // the screen still shows, unless mustDraw, which also draws it whole. Counts into stats.
  bool Finish(bool mustDraw, GraphicsStats& stats);
  // The areas the last frame redrew, from the top-left; empty when it was drawn whole.
  const std::vector<SDL_Rect>& RedrawnAreas() const { return _redrawnAreas; }
  // The next frame is drawn whole (the window lost its picture, or the renderer was reset).
  void Invalidate();

 private:
  // Brings the kept texture up to the longest stable start of this frame; the calls it covers.
  size_t KeepStablePrefix(long long& draws);
  bool EnsureKeptTexture();
  void RunInto(SDL_Texture* target, size_t begin, size_t end, long long& draws);
  // Redraws only where this frame differs from the last; false when it must be drawn whole.
  bool RedrawChangedAreas(size_t kept, GraphicsStats& stats);
  void RedrawArea(const SDL_Rect& area, size_t kept, long long& draws);
  SDL_Rect Screen() const;

  SDL_Renderer* _renderer;
  std::vector<DrawCommand> _current;
  std::vector<DrawCommand> _previous;
  std::vector<DrawCommand> _kept;  // the calls whose picture _keptTexture holds
  SDL_Texture* _keptTexture = nullptr;
  int _keptWidth = 0;
  int _keptHeight = 0;
  bool _invalid = true;
  bool _screenKeepsPixels = false;  // the software renderer: what a frame drew stays until drawn over
  SDL_Rect _previousScreen{};
  std::vector<SDL_Rect> _redrawnAreas;
};

}  // namespace engine
