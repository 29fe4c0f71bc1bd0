#include "engine/platform/retained_frame.h"

#include <algorithm>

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

}  // namespace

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

bool RetainedFrame::Finish(bool mustDraw, long long& draws) {
  if (!_invalid && !mustDraw && _current == _previous) {
    _current.clear();
    return false;
  }
  size_t kept = KeepStablePrefix(draws);
  if (kept > 0) {
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_keptTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(_keptTexture, 255);
    SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
    ++draws;
  }
  for (size_t i = kept; i < _current.size(); ++i) _current[i].Run(_renderer);
  draws += static_cast<long long>(_current.size() - kept);
  _previous = std::move(_current);
  _current.clear();
  _invalid = false;
  return true;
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
