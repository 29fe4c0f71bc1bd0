#include "engine/render/sprite.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

Sprite::Sprite(Image image, float pixelsPerUnit, Vector2 pivot)
    : _image(std::move(image)), _pixelsPerUnit(pixelsPerUnit > 0.0F ? pixelsPerUnit : 100.0F), _pivot(pivot) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& pngPath, float pixelsPerUnit) {
  return std::make_shared<Sprite>(Image::LoadPng(pngPath), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::TryLoad(const std::string& pngPath, float pixelsPerUnit) {
  try {
    return Load(pngPath, pixelsPerUnit);
  } catch (const std::exception& ex) {
    Log::Error("{}", ex.what());
    return nullptr;
  }
}

const Texture& Sprite::TextureFor(Graphics& graphics) {
  if (!_texture.Valid() && !_image.Empty()) _texture = graphics.CreateTexture(_image);
  return _texture;
}

bool Sprite::Opaque() const {
  if (_opaque < 0) {
    const auto& pixels = _image.Pixels();
    _opaque = !_image.Empty() && std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; }) ? 1 : 0;
  }
  return _opaque == 1;
}

const Texture& Sprite::GreyTextureFor(Graphics& graphics) {
  if (!_greyTexture.Valid() && !_image.Empty()) {
    Image grey = _image;
    for (Color32& p : grey.Pixels()) {
      auto l = static_cast<uint8_t>((p.r * 77 + p.g * 150 + p.b * 29) >> 8);
      p = {l, l, l, p.a};
    }
    _greyTexture = graphics.CreateTexture(grey);
  }
  return _greyTexture;
}

}  // namespace engine
