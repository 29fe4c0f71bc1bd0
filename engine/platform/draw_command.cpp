/*
 * Compares drawing calls kept as data and replays them on an SDL renderer. Equality takes in each
 * field of a command, including the texture's version, so equal commands ask for the same pixels.
 * Run sets the colour, blend and tint state a call depends on just before making it, because SDL
 * keeps that state on the renderer or texture between calls.
 */
#include "engine/platform/draw_command.h"

namespace engine {
namespace {

bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Order counts as well as content: the same triangles listed in another order compare as
// different.
bool Same(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const SDL_Vertex& p = a[i];
    const SDL_Vertex& q = b[i];
    if (p.position.x != q.position.x || p.position.y != q.position.y || !Same(p.color, q.color) ||
        p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y)
      return false;
  }
  return true;
}

SDL_Texture* Sdl(const Texture& t) { return t.Native(); }

}  // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
  return kind == other.kind && texture.Native() == other.texture.Native() && version == other.version &&
         Same(color, other.color) && blend == other.blend && Same(source, other.source) &&
         Same(destination, other.destination) && angle == other.angle && flip == other.flip &&
         Same(vertices, other.vertices);
}

void DrawCommand::Run(SDL_Renderer* renderer) const {
  switch (kind) {
    case Kind::Clear:
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderClear(renderer);
      break;
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer, blend);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer, &destination);
      // Untextured Geometry blends by the renderer's draw mode and does not set it, so an additive
      // fill must not leave its mode behind.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    case Kind::Copy:
      SDL_SetTextureColorMod(Sdl(texture), color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(Sdl(texture), color.a);
      SDL_SetTextureBlendMode(Sdl(texture), blend);
      SDL_RenderCopyExF(renderer, Sdl(texture), &source, &destination, angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
      break;
    case Kind::Geometry:
      // An earlier Copy may have left its tint on this shared texture; here the colour comes from
      // the vertices alone.
      if (texture.Valid()) {
        SDL_SetTextureColorMod(Sdl(texture), 255, 255, 255);
        SDL_SetTextureAlphaMod(Sdl(texture), 255);
        SDL_SetTextureBlendMode(Sdl(texture), SDL_BLENDMODE_BLEND);
      }
      // Without indices, each three vertices in turn make one triangle; a null texture gives plain
      // vertex colours.
      SDL_RenderGeometry(renderer, Sdl(texture), vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
      break;
  }
}

}  // namespace engine
