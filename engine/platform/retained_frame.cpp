#include "engine/platform/retained_frame.h"

#include <algorithm>

#include "engine/platform/screen_damage.h"

namespace engine {
namespace {

size_t CommonPrefix(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b, size_t from = 0) {
  size_t n = from;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// Keeping pays only when it saves a texture copy; a kept clear alone would cost more than a clear.
bool HasCopy(const std::vector<DrawCommand>& commands, size_t end) {
  return std::any_of(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Copy; });
}

// The last call that covers the whole screen with opaque colour (the preloader while a screen
// changes under it), or 0: nothing drawn before it can show.
size_t LastCover(const std::vector<DrawCommand>& commands, const SDL_Rect& screen) {
  for (size_t i = commands.size(); i-- > 0;) {
    const DrawCommand& c = commands[i];
    if (c.kind == DrawCommand::Kind::Clear) return i;
    bool opaque = c.color.a == 255 && (c.blend == SDL_BLENDMODE_NONE || c.blend == SDL_BLENDMODE_BLEND);
    const SDL_FRect& d = c.destination;
    if (c.kind == DrawCommand::Kind::Fill && opaque && d.x <= 0.0F && d.y <= 0.0F &&
        d.x + d.w >= static_cast<float>(screen.w) && d.y + d.h >= static_cast<float>(screen.h))
      return i;
  }
  return 0;
}

// Whether the two frames give the same picture: the same calls from their last covers on.
bool SameVisibleCalls(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b, const SDL_Rect& screen) {
  size_t fromA = LastCover(a, screen);
  size_t fromB = LastCover(b, screen);
  return a.size() - fromA == b.size() - fromB &&
         std::equal(a.begin() + static_cast<std::ptrdiff_t>(fromA), a.end(), b.begin() + static_cast<std::ptrdiff_t>(fromB));
}

// Redrawing more than this share of the screen in parts costs more than drawing it whole.
constexpr long long MostRedrawnShare = 2;  // one half

long long Pixels(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

}  // namespace

RetainedFrame::RetainedFrame(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info;
  _screenKeepsPixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RetainedFrame::~RetainedFrame() {
  if (_keptTexture != nullptr) SDL_DestroyTexture(_keptTexture);
}

bool RetainedFrame::References(const Texture& texture) const {
  return std::any_of(_current.begin(), _current.end(),
                     [&](const DrawCommand& c) { return c.texture.Native() == texture.Native(); });
}

void RetainedFrame::RunNow(long long& draws) {
  for (const DrawCommand& command : _current) command.Run(_renderer);
  draws += static_cast<long long>(_current.size());
  _current.clear();
  Invalidate();
}

void RetainedFrame::Invalidate() {
  _previous.clear();
  _kept.clear();
  _invalid = true;
}

bool RetainedFrame::Finish(bool mustDraw, GraphicsStats& stats) {
  _redrawnAreas.clear();
  // A screen building under an opaque cover changes nothing the player sees: the screen still
  // shows the last frame drawn, which the next comparison is made with.
  if (!_invalid && !mustDraw && SameVisibleCalls(_current, _previous, Screen())) {
    _current.clear();
    return false;
  }
  size_t kept = KeepStablePrefix(stats.draws);
  SDL_Rect screen = Screen();
  bool sameScreen = SDL_RectEquals(&screen, &_previousScreen) == SDL_TRUE;
  _previousScreen = screen;
  if (_screenKeepsPixels && !_invalid && !mustDraw && sameScreen && RedrawChangedAreas(kept, stats)) {
    _previous = std::move(_current);
    _current.clear();
    return !_redrawnAreas.empty();
  }
  _redrawnAreas.clear();
  if (kept > 0) {
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_keptTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(_keptTexture, 255);
    SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
    ++stats.draws;
  }
  for (size_t i = kept; i < _current.size(); ++i) _current[i].Run(_renderer);
  stats.draws += static_cast<long long>(_current.size() - kept);
  stats.redrawnPixels += Pixels(screen);
  _previous = std::move(_current);
  _current.clear();
  _invalid = false;
  return true;
}

bool RetainedFrame::RedrawChangedAreas(size_t kept, GraphicsStats& stats) {
  // A clear ignores the clip, so only the first call may be one, and only a picture that
  // starts with one is whole in itself.
  if (_current.empty() || _current[0].kind != DrawCommand::Kind::Clear) return false;
  if (std::any_of(_current.begin() + 1, _current.end(),
                  [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Clear; }))
    return false;
  SDL_Rect screen = Screen();
  std::vector<SDL_Rect> areas = ChangedAreas(_current, _previous, std::max<size_t>(kept, 1), screen);
  long long redrawn = 0;
  for (const SDL_Rect& area : areas) redrawn += Pixels(area);
  if (redrawn * MostRedrawnShare > Pixels(screen)) return false;
  for (const SDL_Rect& area : areas) RedrawArea(area, kept, stats.draws);
  SDL_RenderSetClipRect(_renderer, nullptr);
  stats.redrawnPixels += redrawn;
  _redrawnAreas = std::move(areas);
  return true;
}

void RetainedFrame::RedrawArea(const SDL_Rect& area, size_t kept, long long& draws) {
  SDL_RenderSetClipRect(_renderer, &area);
  SDL_Rect screen = Screen();
  size_t first = kept;
  if (kept > 0) {
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_keptTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(_keptTexture, 255);
    SDL_RenderCopy(_renderer, _keptTexture, &area, &area);
  } else {
    // The clear, as a fill of this area: the same pixels.
    const SDL_Color& c = _current[0].color;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    first = 1;
  }
  ++draws;
  for (size_t i = first; i < _current.size(); ++i) {
    SDL_Rect bounds = CommandBounds(_current[i], screen);
    if (SDL_HasIntersection(&bounds, &area) == SDL_FALSE) continue;
    _current[i].Run(_renderer);
    ++draws;
  }
}

SDL_Rect RetainedFrame::Screen() const {
  SDL_Rect screen{};
  SDL_GetRendererOutputSize(_renderer, &screen.w, &screen.h);
  return screen;
}

size_t RetainedFrame::KeepStablePrefix(long long& draws) {
  // A screen of another size drops the kept picture first.
  if (!EnsureKeptTexture()) {
    _kept.clear();
    return 0;
  }
  bool keptStillHolds =
      !_kept.empty() && _kept.size() <= _current.size() && std::equal(_kept.begin(), _kept.end(), _current.begin());
  if (keptStillHolds) {
    // Calls after the kept ones that did not change since the last frame join them.
    size_t stable = CommonPrefix(_current, _previous, _kept.size());
    if (stable > _kept.size()) {
      RunInto(_keptTexture, _kept.size(), stable, draws);
      _kept.assign(_current.begin(), _current.begin() + static_cast<std::ptrdiff_t>(stable));
    }
    return _kept.size();
  }
  _kept.clear();
  size_t stable = _invalid ? 0 : CommonPrefix(_current, _previous);
  // Only a picture that starts with a clear covers the whole screen.
  if (stable == 0 || _current[0].kind != DrawCommand::Kind::Clear || !HasCopy(_current, stable)) return 0;
  RunInto(_keptTexture, 0, stable, draws);
  _kept.assign(_current.begin(), _current.begin() + static_cast<std::ptrdiff_t>(stable));
  return stable;
}

bool RetainedFrame::EnsureKeptTexture() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  if (_keptTexture != nullptr && width == _keptWidth && height == _keptHeight) return true;
  if (_keptTexture != nullptr) SDL_DestroyTexture(_keptTexture);
  _kept.clear();
  // The screen's own format, so that drawing into it and copying it out change no pixel.
  SDL_RendererInfo info;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
  _keptTexture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  _keptWidth = width;
  _keptHeight = height;
  if (_keptTexture != nullptr) SDL_SetTextureScaleMode(_keptTexture, SDL_ScaleModeNearest);
  return _keptTexture != nullptr;
}

void RetainedFrame::RunInto(SDL_Texture* target, size_t begin, size_t end, long long& draws) {
  SDL_SetRenderTarget(_renderer, target);
  for (size_t i = begin; i < end; ++i) _current[i].Run(_renderer);
  SDL_SetRenderTarget(_renderer, nullptr);
  draws += static_cast<long long>(end - begin);
}

}  // namespace engine
