/*
 * Turns the engine's bottom-left drawing calls into DrawCommands and owns the making and rewriting
 * of textures. Draw methods flip y, convert colours to bytes and pass the command to Submit, which
 * runs it at once or, between BeginFrame and EndFrame, hands it to the RetainedFrame. Recording
 * defers draws, so whatever would change their result, such as a new target, a rewritten texture
 * or a read-back, first goes through StopRecording. Textures share a native handle and a version
 * counter among their copies, and the version tells a retained frame that pixels changed.
 */
#include "engine/platform/graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/draw_command.h"
#include "engine/platform/retained_frame.h"
#include "engine/platform/sdl_surface.h"

namespace engine {

// Lives exactly as long as the renderer can take calls; resources freed later skip the call.
struct RendererState {};

namespace {

SDL_Texture* Sdl(const Texture& t) { return t.Native(); }

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255.
Uint8 Byte(float v) { return static_cast<Uint8>(math::Clamp01(v) * 255.0F + 0.5F); }
SDL_Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Unique across every texture, so a rewritten texture never repeats a version.
uint64_t NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

}  // namespace

// The alpha blend mode set here is the resting state that DrawCommand::Run returns to after each
// fill.
Graphics::Graphics(SDL_Renderer* renderer, SDL_Window* window)
    : _renderer(renderer), _window(window), _state(std::make_shared<RendererState>()) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error("Text rendering is unavailable: {}", TTF_GetError());
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Defined here because unique_ptr needs the complete RetainedFrame to delete it. Members go in
// reverse order, so _retained and _target are released while _state still lives, and their
// textures can still be destroyed normally.
Graphics::~Graphics() = default;

Vector2Int Graphics::OutputSize() const {
  // The draw methods flip y against this height, so it must follow the target; the window's height
  // would misplace everything drawn into a texture of another size.
  if (_target.Valid()) return {_target.Width(), _target.Height()};
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

bool Graphics::SoftwareRenderer() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Texture Graphics::CreateRenderTexture(int width, int height) {
  return NewTexture(SDL_TEXTUREACCESS_TARGET, width, height);
}

void Graphics::SetRenderTarget(const Texture& target) {
  // Recorded draws belong to the old target and were flipped with its height, so they must run
  // before the switch. Later draws run at once until the next BeginFrame, even if the screen
  // becomes the target again.
  StopRecording();
  _target = target;
  if (SDL_SetRenderTarget(_renderer, target.Valid() ? Sdl(target) : nullptr) != 0)
    Log::Error("Cannot change the render target: {}", SDL_GetError());
}

Texture Graphics::CreateTexture(const Image& image) {
  Texture t = CreateStreamingTexture(image.Width(), image.Height());
  if (t.Valid()) {
    UpdateTexture(t, image.Pixels().data());
    SetNearestFiltering(t, false);
  }
  return t;
}

Texture Graphics::NewTexture(int access, int width, int height) {
  Texture t;
  // On little-endian machines this format lies in memory as r, g, b, a, the byte order of Color32,
  // so pixels upload without conversion.
  SDL_Texture* native = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height);
  if (native == nullptr) {
    Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
    return t;
  }
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  // The deleter holds only a weak reference: a strong one would keep the state alive for as long
  // as any texture. Once the state is gone, the renderer frees its own textures and a second
  // destroy would be an error.
  std::weak_ptr<RendererState> alive = _state;
  t._native = std::shared_ptr<SDL_Texture>(native, [alive](SDL_Texture* p) {
    if (!alive.expired()) SDL_DestroyTexture(p);
  });
  // Shared by pointer, so rewriting through one copy of the Texture changes the version that all
  // its copies report.
  t._version = std::make_shared<uint64_t>(NextVersion());
  t._width = width;
  t._height = height;
  return t;
}

Texture Graphics::CreateStreamingTexture(int width, int height) {
  Texture t = NewTexture(SDL_TEXTUREACCESS_STREAMING, width, height);
  SetNearestFiltering(t, true);
  return t;
}

void Graphics::Touched(Texture& texture) {
  // A draw recorded earlier in this frame must show the old pixels, so it runs before they are
  // overwritten. Callers therefore call this before SDL_UpdateTexture, and only with a valid
  // texture, since the version pointer is dereferenced.
  if (_recording && _retained->References(texture)) StopRecording();
  *texture._version = NextVersion();
}

void Graphics::UpdateTexture(Texture& texture, const Color32* pixels) {
  if (!texture.Valid()) return;
  Touched(texture);
  SDL_UpdateTexture(Sdl(texture), nullptr, pixels, texture.Width() * 4);
  _stats.uploadedPixels += static_cast<long long>(texture.Width()) * texture.Height();
}

void Graphics::UpdateStretchedBand(Texture& texture, const Color32* pixels) {
  if (!texture.Valid()) return;
  Touched(texture);
  SDL_UpdateTexture(Sdl(texture), nullptr, pixels, texture.Width() * 4);
  _stats.stretchedPixels += static_cast<long long>(texture.Width()) * texture.Height();
}

void Graphics::UpdateTextureRows(Texture& texture, const Color32* pixels, int firstRow, int rowCount) {
  if (!texture.Valid() || rowCount <= 0) return;
  Touched(texture);
  SDL_Rect rows{0, firstRow, texture.Width(), rowCount};
  // The source pointer skips whole rows of the full image: with width 64 and firstRow 10 it starts
  // 640 pixels in. The row range is not checked against the height.
  SDL_UpdateTexture(Sdl(texture), &rows, pixels + static_cast<size_t>(firstRow) * texture.Width(), texture.Width() * 4);
  _stats.uploadedPixels += static_cast<long long>(texture.Width()) * rowCount;
}

void Graphics::SetNearestFiltering(Texture& texture, bool nearest) {
  if (texture.Valid()) SDL_SetTextureScaleMode(Sdl(texture), nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

Font Graphics::LoadFont(const std::string& path, int pointSize) {
  Font f;
  // Being static, this can run before any Graphics exists, so it starts SDL_ttf itself when
  // needed.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error("Cannot load font {}: {}", path, TTF_GetError());
    return f;
  }
  TTF_Font* native = TTF_OpenFont(path.c_str(), pointSize);
  if (native == nullptr) {
    Log::Error("Cannot load font {}: {}", path, TTF_GetError());
    return f;
  }
  f._native = std::shared_ptr<TTF_Font>(native, [](TTF_Font* p) {
    // TTF_Quit may come before the last copy of a font goes, and a font must not be closed after
    // it.
    if (TTF_WasInit() != 0) TTF_CloseFont(p);
  });
  f._pointSize = pointSize;
  f._path = path;
  return f;
}

Texture Graphics::RenderText(const Font& font, const std::string& utf8) {
  Texture t;
  if (!font.Valid() || utf8.empty()) return t;
  SDL_Color c{255, 255, 255, 255};
  // White glyphs, tinted at draw time, so one texture serves every colour and alpha.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font.Native(), utf8.c_str(), c, 0);
  if (surface == nullptr) {
    Log::Error("Cannot render text \"{}\": {}", utf8, TTF_GetError());
    return t;
  }
  // The pixels are copied into an Image, so the surface can be freed before the upload.
  Image image = ImageFromSurface(surface);
  SDL_FreeSurface(surface);
  if (image.Empty()) return t;
  t = CreateTexture(image);
  return t;
}

bool Graphics::FontHasGlyph(const Font& font, char32_t codePoint) {
  if (!font.Valid()) return false;
  return TTF_GlyphIsProvided32(font.Native(), static_cast<Uint32>(codePoint)) != 0;
}

Vector2Int Graphics::MeasureText(const Font& font, const std::string& utf8) {
  if (!font.Valid() || utf8.empty()) return {0, 0};
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font.Native(), utf8.c_str(), &w, &h) != 0) return {0, 0};
  return {w, h};
}

int Graphics::LineSkip(const Font& font) {
  return font.Valid() ? TTF_FontLineSkip(font.Native()) : 0;
}

int Graphics::LineHeight(const Font& font) {
  return font.Valid() ? TTF_FontHeight(font.Native()) : 0;
}

// Counts only draws made at once; recorded ones are counted through the stats passed to RunNow or
// Finish.
void Graphics::Submit(DrawCommand command) {
  if (_recording) {
    _retained->Record(std::move(command));
    return;
  }
  command.Run(_renderer);
  ++_stats.draws;
}

void Graphics::Clear(Color color) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Clear;
  command.color = Bytes(color);
  Submit(std::move(command));
}

void Graphics::FillRect(Rect screen, Color color, BlendMode blend) {
  int height = OutputSize().y;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Fill;
  // The top edge in SDL's y-down space is the height minus the rectangle's upper edge: on a
  // 720-pixel output, y 100 and height 50 give 720 - 150 = 570.
  command.destination = {screen.x, static_cast<float>(height) - (screen.y + screen.height), screen.width,
                         screen.height};
  command.color = Bytes(color);
  command.blend = ToSdl(blend);
  Submit(std::move(command));
}

void Graphics::Draw(const Texture& texture, Rect screen, const DrawOptions& options) {
  Draw(texture, Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, screen, options);
}

void Graphics::Draw(const Texture& texture, const Rect& source, Rect screen, const DrawOptions& options) {
  if (!texture.Valid()) return;
  int height = OutputSize().y;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Copy;
  command.texture = texture;
  // Copied as a number now, since the texture's own counter moves on with its next rewrite.
  command.version = texture.Version();
  command.color = Bytes(options.tint);
  command.blend = ToSdl(options.blend);
  // Fractions are cut off, so a source x of 10.7 starts at texel 10.
  command.source = {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                    static_cast<int>(source.height)};
  command.destination = {screen.x, static_cast<float>(height) - (screen.y + screen.height), screen.width,
                         screen.height};
  command.flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on a y-down screen; ours is counter-clockwise on y-up.
  command.angle = -options.rotationDegrees;
  Submit(std::move(command));
}

void Graphics::DrawTriangles(const Vector2* positions, const Color* colors, int count) {
  if (count <= 0) return;
  int height = OutputSize().y;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Geometry;
  command.vertices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A point has no height to subtract, unlike a rectangle: y 100 on a 720-pixel output becomes
    // 620.
    command.vertices[i].position = {positions[i].x, static_cast<float>(height) - positions[i].y};
    command.vertices[i].color = Bytes(colors[i]);
    command.vertices[i].tex_coord = {0, 0};
  }
  Submit(std::move(command));
}

void Graphics::DrawTexturedTriangles(const Texture& texture, const Vector2* positions, const Vector2* uvs, Color tint,
                                     int count) {
  if (count <= 0 || !texture.Valid()) return;
  int height = OutputSize().y;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Geometry;
  command.texture = texture;
  command.version = texture.Version();
  SDL_Color color = Bytes(tint);
  command.vertices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    command.vertices[i].position = {positions[i].x, static_cast<float>(height) - positions[i].y};
    command.vertices[i].color = color;
    command.vertices[i].tex_coord = {uvs[i].x, uvs[i].y};
  }
  Submit(std::move(command));
}

void Graphics::SetRetainedFrames(bool retained) {
  // Runs before the reset below, or draws recorded so far in this frame would be lost with the
  // RetainedFrame.
  StopRecording();
  if (retained && !_retained) _retained = std::make_unique<RetainedFrame>(_renderer);
  if (!retained) _retained.reset();
}

// Only frames drawn to the screen are retained; with a texture as target, draws run at once.
void Graphics::BeginFrame() { _recording = _retained != nullptr && !_target.Valid(); }

bool Graphics::EndFrame(bool mustDraw) {
  // Draws made at once have already changed the output without any comparison, so the frame must
  // be presented whatever mustDraw says.
  if (!_recording) return true;
  _recording = false;
  return _retained->Finish(mustDraw, _stats);
}

void Graphics::InvalidateFrame() {
  if (_retained) _retained->Invalidate();
}

// Also leaves EndFrame nothing to finish, so it reports the frame as changed.
void Graphics::StopRecording() {
  if (!_recording) return;
  _recording = false;
  _retained->RunNow(_stats.draws);
}

Image Graphics::ReadPixels() {
  // Recorded draws have not reached the renderer yet and would be absent from the pixels read.
  StopRecording();
  Vector2Int size = OutputSize();
  Image image(size.x, size.y);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.Pixels().data(), size.x * 4) != 0)
    Log::Error("Cannot read the screen: {}", SDL_GetError());
  return image;
}

void Graphics::Present() {
  // The software renderer draws into the window's own pixels: only the redrawn areas go out.
  if (_window != nullptr && _retained && !_retained->RedrawnAreas().empty()) {
    const std::vector<SDL_Rect>& areas = _retained->RedrawnAreas();
    // SDL batches its calls, so the queued drawing has to reach the window's pixels before they
    // are copied out. If the partial update fails, the full present below takes over.
    SDL_RenderFlush(_renderer);
    if (SDL_UpdateWindowSurfaceRects(_window, areas.data(), static_cast<int>(areas.size())) == 0) return;
  }
  SDL_RenderPresent(_renderer);
}

}  // namespace engine
