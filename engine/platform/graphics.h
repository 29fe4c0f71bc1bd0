// Drawing through the platform's 2D renderer, without exposing it. Every position here is in
// screen pixels with the origin at the bottom-left corner, like the rest of the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/image.h"

// The SDL types behind the handles, named here without bringing SDL to every includer.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own spelling of the type

namespace engine {

struct DrawCommand;
class RetainedFrame;
struct RendererState;

// A texture on the renderer. Copies share it; it is freed with its last copy, or with the
// renderer, whichever comes first.
class Texture {
 public:
  Texture() = default;
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Valid() const { return _native != nullptr; }
  SDL_Texture* Native() const { return _native.get(); }
  // Changes whenever the pixels do, so that two draws of it can be told apart.
  uint64_t Version() const { return _version ? *_version : 0; }

 private:
  friend class Graphics;
  std::shared_ptr<SDL_Texture> _native;
  std::shared_ptr<uint64_t> _version;
  int _width = 0;
  int _height = 0;
};

// A loaded font at one size.
class Font {
 public:
  Font() = default;
  bool Valid() const { return _native != nullptr; }
  int PointSize() const { return _pointSize; }
  const std::string& Path() const { return _path; }
  TTF_Font* Native() const { return _native.get(); }

 private:
  friend class Graphics;
  std::shared_ptr<TTF_Font> _native;
  int _pointSize = 0;
  std::string _path;
};

enum class BlendMode { Alpha, Additive, None };

struct DrawOptions {
  Color tint = Color::White();
  float rotationDegrees = 0.0F;  // counter-clockwise about the destination's centre
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::Alpha;
};

// What the renderer was asked to do since the last ResetStats: for benchmarks and for tests of
// what a frame costs, not of what it shows.
struct GraphicsStats {
  long long draws = 0;            // texture copies, fills and triangle batches
  long long uploadedPixels = 0;   // texture pixels rewritten by UpdateTexture and UpdateTextureRows
  long long redrawnPixels = 0;    // screen pixels drawn anew by retained frames
  long long stretchedPixels = 0;  // band pixels rewritten by stretched layers (UpdateStretchedBand)
};

class Graphics {
 public:
  // With the window, a frame that redrew only some areas presents only those.
  explicit Graphics(SDL_Renderer* renderer, SDL_Window* window = nullptr);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Vector2Int OutputSize() const;
  // SDL's software renderer, which stretches on the CPU.
  bool SoftwareRenderer() const;

  Texture CreateTexture(const Image& image);
  // A streaming texture, rewritten with UpdateTexture; nearest filtering keeps cells sharp.
  Texture CreateStreamingTexture(int width, int height);
  // Pixels in rows from the top; the pitch is the image width.
  void UpdateTexture(Texture& texture, const Color32* pixels);
  // Only rows firstRow .. firstRow + rowCount - 1 (from the top) of the same whole-image pixels.
  void UpdateTextureRows(Texture& texture, const Color32* pixels, int firstRow, int rowCount);
  void SetNearestFiltering(Texture& texture, bool nearest);
  // UpdateTexture for a stretched layer's band, counted apart from the pictures' own uploads.
  void UpdateStretchedBand(Texture& texture, const Color32* pixels);

  // Fonts need no renderer, so layout can measure text before anything is drawn.
  static Font LoadFont(const std::string& path, int pointSize);
  // White text, tinted when drawn; lines split at newlines; empty text gives no texture.
  Texture RenderText(const Font& font, const std::string& utf8);
  // Whether the font has its own glyph for the code point (no fallback happens inside a font).
  static bool FontHasGlyph(const Font& font, char32_t codePoint);
  // The pixel size of one line of text as RenderText would draw it; zero for an invalid font.
  static Vector2Int MeasureText(const Font& font, const std::string& utf8);
  // Pixels from one baseline to the next, and the height of one line's glyph box.
  static int LineSkip(const Font& font);
  static int LineHeight(const Font& font);

  void Clear(Color color);
  void FillRect(Rect screen, Color color, BlendMode blend = BlendMode::Alpha);
  // Draws the whole texture, or the part `source` (pixels from the texture's top-left).
  void Draw(const Texture& texture, Rect screen, const DrawOptions& options = {});
  void Draw(const Texture& texture, const Rect& source, Rect screen, const DrawOptions& options);
  // Filled triangles with per-vertex colours, for shapes and particles.
  void DrawTriangles(const Vector2* positions, const Color* colors, int count);
  // Textured triangles; uvs run from the texture's top-left (0, 0) to bottom-right (1, 1).
  void DrawTexturedTriangles(const Texture& texture, const Vector2* positions, const Vector2* uvs, Color tint,
                             int count);

  // A texture that can be drawn into. While it is the target, OutputSize is its size.
  Texture CreateRenderTexture(int width, int height);
  // An invalid texture goes back to the screen.
  void SetRenderTarget(const Texture& target);

  // What has been drawn so far this frame.
  Image ReadPixels();
  void Present();

  // Retained frames: the draws between BeginFrame and EndFrame are recorded, and EndFrame draws
  // only what differs from the last frame (see RetainedFrame). The picture is the same as drawing
  // at once; reading it back, changing the target or rewriting a texture already drawn in the
  // frame draws what was recorded at once.
  void SetRetainedFrames(bool retained);
  void BeginFrame();
  // Whether the screen changed and must be presented; mustDraw when the picture is read back.
  bool EndFrame(bool mustDraw);
  // The screen lost its picture (a window was uncovered): the next frame is drawn whole.
  void InvalidateFrame();

  const GraphicsStats& Stats() const { return _stats; }
  void ResetStats() { _stats = {}; }

 private:
  Texture NewTexture(int access, int width, int height);
  void Submit(DrawCommand command);
  // Draws what the current frame recorded and goes on drawing at once until the frame ends.
  void StopRecording();
  void Touched(Texture& texture);

  SDL_Renderer* _renderer;
  SDL_Window* _window;
  std::shared_ptr<RendererState> _state;
  Texture _target;
  GraphicsStats _stats;
  std::unique_ptr<RetainedFrame> _retained;
  bool _recording = false;
};

}  // namespace engine
