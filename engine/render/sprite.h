// A picture with its size in world units; uploaded to the renderer the first time it is drawn.
#pragma once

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

  const Image& image() const { return _image; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  Vector2 Pivot() const { return _pivot; }
  Vector2 WorldSize() const {
    return {static_cast<float>(_image.Width()) / _pixelsPerUnit, static_cast<float>(_image.Height()) / _pixelsPerUnit};
  }
  const Texture& TextureFor(Graphics& graphics);
  // Every pixel fully opaque: drawn untinted and upright, blending would only copy it.
  bool Opaque() const;
  // The same picture in shades of grey (luminance), made on first use.
  const Texture& GreyTextureFor(Graphics& graphics);

 private:
  Image _image;
  float _pixelsPerUnit;
  Vector2 _pivot;
  Texture _texture;
  Texture _greyTexture;
  mutable int _opaque = -1;  // unknown until asked
};

}  // namespace engine
