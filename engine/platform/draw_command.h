// One drawing call to the SDL renderer, kept as data: the platform layer records a frame's calls,
// compares them with the frame before and runs only what it must. Only platform sources include
// this header (it brings SDL).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/graphics.h"

namespace engine {

struct DrawCommand {
  enum class Kind : uint8_t { Clear, Fill, Copy, Geometry };

  Kind kind = Kind::Clear;
  Texture texture;       // Copy and textured Geometry; held so that it outlives the command
  uint64_t version = 0;  // the texture's pixels as they were when the call was made
  SDL_Color color{};     // clear or fill colour, or the texture's colour and alpha modulation
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect source{};
  SDL_FRect destination{};  // screen pixels from the top-left, as SDL takes them
  double angle = 0.0;
  int flip = SDL_FLIP_NONE;
  std::vector<SDL_Vertex> vertices;

  bool operator==(const DrawCommand& other) const;
  // Makes the call.
  void Run(SDL_Renderer* renderer) const;
};

}  // namespace engine
