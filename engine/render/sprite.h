// A picture with its size in world units; uploaded to the renderer the first time it is drawn.
// A picture loaded on use is only measured at load (its file's header) and decoded the first time
// its pixels are needed, or earlier through DecodePending while a screen change covers the work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/graphics.h"
#include "engine/platform/image.h"

namespace engine {

class Sprite {
 public:
  Sprite(Image image, float pixelsPerUnit, Vector2 pivot = {0.5F, 0.5F});
  // Throws std::runtime_error naming the file when it cannot be read.
  static std::shared_ptr<Sprite> Load(const std::string& pngPath, float pixelsPerUnit);
  // The same, but a missing or broken picture is logged (file and reason) and gives null, so
  // the screen goes on without it.
  static std::shared_ptr<Sprite> TryLoad(const std::string& pngPath, float pixelsPerUnit);
  // Like TryLoad, but the file is only checked and measured now and decoded on first use; a file
  // whose pixels then cannot be read is logged and stays an empty picture. Queued for
  // DecodePending.
  static std::shared_ptr<Sprite> LoadOnUse(const std::string& pngPath, float pixelsPerUnit);
  // Decodes queued pictures, oldest first, while their pixels fit the budget (at least one
  // picture; those already decoded or freed are dropped) and returns how many it decoded.
  static int DecodePending(int64_t pixelBudget);
  // Makes the textures of the pictures DecodePending decoded since the last call, so the frame
  // that first shows them does not pay for the upload either; returns how many.
  static int MakeTexturesOfDecoded(Graphics& graphics);
  // Queued pictures that may still need decoding.
  static int PendingCount();

  const Image& image() const {
    if (!_path.empty()) Decode();
    return _image;
  }
  bool Decoded() const { return _path.empty(); }
  // Known without decoding.
  Vector2Int PixelSize() const { return _size; }

  float PixelsPerUnit() const { return _pixelsPerUnit; }
  Vector2 Pivot() const { return _pivot; }
  Vector2 WorldSize() const {
    return {static_cast<float>(_size.x) / _pixelsPerUnit, static_cast<float>(_size.y) / _pixelsPerUnit};
  }
  const Texture& TextureFor(Graphics& graphics);
  // Every pixel fully opaque: drawn untinted and upright, blending would only copy it.
  bool Opaque() const;
  // The same picture in shades of grey (luminance), made on first use.
  const Texture& GreyTextureFor(Graphics& graphics);

 private:
  void Decode() const;

  mutable Image _image;
  Vector2Int _size;
  mutable std::string _path;  // the file still to decode; empty once decoded
  float _pixelsPerUnit;
  Vector2 _pivot;
  Texture _texture;
  Texture _greyTexture;
  mutable int _opaque = -1;  // unknown until asked
};

}  // namespace engine
