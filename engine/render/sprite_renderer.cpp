#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Where a ray from the centre at `degrees` (clockwise from up) leaves a half-extent box.
Vector2 EdgePoint(Vector2 half, float degrees) {
  float r = degrees * math::Deg2Rad;
  Vector2 d{std::sin(r), std::cos(r)};
  float tx = std::abs(d.x) > 1e-6F ? half.x / std::abs(d.x) : 1e30F;
  float ty = std::abs(d.y) > 1e-6F ? half.y / std::abs(d.y) : 1e30F;
  return d * std::min(tx, ty);
}

}  // namespace

float SpriteRenderer::GetFloat(const std::string& property, float fallback) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? fallback : it->second;
}

Vector2 SpriteRenderer::Size() const {
  if (_size != Vector2{}) return _size;
  return _sprite ? _sprite->WorldSize() : Vector2{};
}

Rect SpriteRenderer::WorldBounds() const {
  Vector2 scale = transform().LossyScale();
  Vector2 size = Size();
  Vector2 worldSize{size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
  Vector2 pivot = _sprite ? _sprite->Pivot() : Vector2{0.5F, 0.5F};
  Vector2 pivotOffset{(0.5F - pivot.x) * worldSize.x, (0.5F - pivot.y) * worldSize.y};
  Vector2 center = transform().Position() + math::Rotate(pivotOffset, transform().Rotation());
  return {center.x - worldSize.x * 0.5F, center.y - worldSize.y * 0.5F, worldSize.x, worldSize.y};
}

void SpriteRenderer::CoverView(const Camera& camera) {
  if (!_sprite) return;
  Rect view = camera.WorldRect();
  Vector2 size = _sprite->WorldSize();
  // A hair larger than the view, so rounding to pixels never leaves a seam at an edge.
  float scale = std::max(view.width / size.x, view.height / size.y) * 1.003F;
  transform().SetPosition(view.Center());
  transform().SetLocalScale({scale, scale});
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!_sprite || _color.a <= 0.0F) return;
  Rect bounds = WorldBounds();
  Rect screen = context.ScreenRect(bounds.Center(), {bounds.width, bounds.height});
  // Off the screen a sprite costs nothing: not a draw, not even the upload of its texture.
  if (!context.MayBeVisible(screen)) return;
  float rotation = transform().Rotation();
  if (_material == SpriteMaterial::RadialFill) {
    DrawRadial(context, _sprite->TextureFor(context.graphics), screen, rotation);
    return;
  }
  Vector2 scale = transform().LossyScale();
  DrawOptions options;
  options.tint = _color;
  options.rotationDegrees = rotation;
  options.flipX = _flipX != (scale.x < 0.0F);
  options.flipY = scale.y < 0.0F;
  float colour = math::Clamp01(GetFloat("_Greyscale", 1.0F));
  if (colour < 1.0F) {
    context.graphics.Draw(_sprite->GreyTextureFor(context.graphics), screen, options);
    if (colour <= 0.0F) return;
    options.tint.a *= colour;
  }
  // An opaque picture drawn upright and unfaded covers what lies below: copying it gives the same
  // pixels as blending, at a fraction of the cost (the background fills the whole screen).
  if (options.tint.a >= 1.0F && rotation == 0.0F && !options.flipX && !options.flipY && _sprite->Opaque())
    options.blend = BlendMode::None;
  context.graphics.Draw(_sprite->TextureFor(context.graphics), screen, options);
}

void SpriteRenderer::DrawRadial(RenderContext& context, const Texture& texture, Rect screen, float rotation) {
  float shown = 360.0F - std::clamp(GetFloat("_Arc2", 0.0F), 0.0F, 360.0F);
  if (shown <= 0.0F) return;
  Vector2 center = screen.Center();
  Vector2 half{screen.width * 0.5F, screen.height * 0.5F};
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;
  auto vertex = [&](Vector2 local) {
    // uv from the texture's top-left; local y runs upwards.
    uvs.push_back({0.5F + local.x / screen.width, 0.5F - local.y / screen.height});
    positions.push_back(center + math::Rotate(local, rotation));
  };
  // Break at the corners as well, so no slice cuts a corner off.
  float corner = std::atan2(half.x, half.y) * math::Rad2Deg;
  std::vector<float> angles{shown};
  for (float a = 0.0F; a < shown; a += 10.0F) angles.push_back(a);
  for (float c : {corner, 180.0F - corner, 180.0F + corner, 360.0F - corner})
    if (c < shown) angles.push_back(c);
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-4F) continue;
    vertex({0, 0});
    vertex(EdgePoint(half, angles[i]));
    vertex(EdgePoint(half, angles[i + 1]));
  }
  context.graphics.DrawTexturedTriangles(texture, positions.data(), uvs.data(), _color, static_cast<int>(positions.size()));
}

}  // namespace engine
