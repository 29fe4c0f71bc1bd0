#include "engine/render/sprite.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Pictures are made and drawn on the main thread only, so the queue needs no lock.
std::deque<std::weak_ptr<Sprite>>& Pending() {
  static std::deque<std::weak_ptr<Sprite>> pending;
  return pending;
}

// Decoded from the queue, their textures not made yet.
std::vector<std::weak_ptr<Sprite>>& DecodedAhead() {
  static std::vector<std::weak_ptr<Sprite>> decoded;
  return decoded;
}

}  // namespace

Sprite::Sprite(Image image, float pixelsPerUnit, Vector2 pivot)
    : _image(std::move(image)),
      _size{_image.Width(), _image.Height()},
      _pixelsPerUnit(pixelsPerUnit > 0.0F ? pixelsPerUnit : 100.0F),
      _pivot(pivot) {}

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

std::shared_ptr<Sprite> Sprite::LoadOnUse(const std::string& pngPath, float pixelsPerUnit) {
  Vector2Int size;
  try {
    size = Image::PngSize(pngPath);
  } catch (const std::exception& ex) {
    Log::Error("{}", ex.what());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(Image{}, pixelsPerUnit);
  sprite->_size = size;
  sprite->_path = pngPath;
  // Pictures freed or used before their turn leave the queue here too, so screens built again and
  // again without a change of screen (tests, benchmarks) do not grow it for ever.
  auto& pending = Pending();
  std::erase_if(pending, [](const std::weak_ptr<Sprite>& weak) {
    std::shared_ptr<Sprite> queued = weak.lock();
    return !queued || queued->Decoded();
  });
  pending.push_back(sprite);
  return sprite;
}

void Sprite::Decode() const {
  std::string path = std::move(_path);
  _path.clear();
  try {
    _image = Image::LoadPng(path);
  } catch (const std::exception& ex) {
    Log::Error("{}", ex.what());
    return;
  }
  // The header promised this size: a picture that disagrees is broken, not a new size.
  if (_image.Width() != _size.x || _image.Height() != _size.y) {
    Log::Error("{}: cannot load image (its size changed after it was measured)", path);
    _image = Image{};
  }
}

int Sprite::DecodePending(int64_t pixelBudget) {
  int decoded = 0;
  int64_t pixels = 0;
  auto& pending = Pending();
  while (!pending.empty()) {
    std::shared_ptr<Sprite> sprite = pending.front().lock();
    if (!sprite || sprite->Decoded()) {
      pending.pop_front();
      continue;
    }
    int64_t size = int64_t{sprite->_size.x} * sprite->_size.y;
    if (decoded > 0 && pixels + size > pixelBudget) break;
    pending.pop_front();
    sprite->Decode();
    DecodedAhead().push_back(sprite);
    pixels += size;
    ++decoded;
  }
  return decoded;
}

int Sprite::MakeTexturesOfDecoded(Graphics& graphics) {
  int made = 0;
  for (const auto& weak : DecodedAhead()) {
    std::shared_ptr<Sprite> sprite = weak.lock();
    if (!sprite) continue;
    sprite->Opaque();  // a scan of every pixel, asked for by the first draw
    made += sprite->TextureFor(graphics).Valid() ? 1 : 0;
  }
  DecodedAhead().clear();
  return made;
}

int Sprite::PendingCount() { return static_cast<int>(Pending().size()); }

const Texture& Sprite::TextureFor(Graphics& graphics) {
  if (!_texture.Valid() && !image().Empty()) _texture = graphics.CreateTexture(_image);
  return _texture;
}

bool Sprite::Opaque() const {
  if (_opaque < 0) {
    const auto& pixels = image().Pixels();
    _opaque = !_image.Empty() && std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; }) ? 1 : 0;
  }
  return _opaque == 1;
}

const Texture& Sprite::GreyTextureFor(Graphics& graphics) {
  if (!_greyTexture.Valid() && !image().Empty()) {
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
