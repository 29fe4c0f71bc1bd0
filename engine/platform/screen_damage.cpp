#include "engine/platform/screen_damage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Areas beyond this many become one: each area is a pass over the calls.
constexpr size_t MaxAreas = 6;

// Pixels of slack around a call, for the renderer's rounding of positions and turned sizes.
constexpr float Slack = 3.0F;

SDL_Rect Box(float left, float top, float right, float bottom, const SDL_Rect& screen) {
  SDL_Rect box{static_cast<int>(std::floor(left - Slack)), static_cast<int>(std::floor(top - Slack)), 0, 0};
  box.w = static_cast<int>(std::ceil(right + Slack)) - box.x;
  box.h = static_cast<int>(std::ceil(bottom + Slack)) - box.y;
  SDL_Rect within{};
  if (SDL_IntersectRect(&box, &screen, &within) == SDL_FALSE) return {};
  return within;
}

SDL_Rect CopyBounds(const DrawCommand& c, const SDL_Rect& screen) {
  const SDL_FRect& d = c.destination;
  float cx = d.x + d.w * 0.5F;
  float cy = d.y + d.h * 0.5F;
  // A turn about the centre: the box of the turned rectangle.
  double radians = c.angle * M_PI / 180.0;
  auto cosine = static_cast<float>(std::fabs(std::cos(radians)));
  auto sine = static_cast<float>(std::fabs(std::sin(radians)));
  float halfW = (d.w * cosine + d.h * sine) * 0.5F;
  float halfH = (d.w * sine + d.h * cosine) * 0.5F;
  return Box(cx - halfW, cy - halfH, cx + halfW, cy + halfH, screen);
}

SDL_Rect GeometryBounds(const DrawCommand& c, const SDL_Rect& screen) {
  if (c.vertices.empty()) return {};
  float left = c.vertices[0].position.x;
  float right = left;
  float top = c.vertices[0].position.y;
  float bottom = top;
  for (const SDL_Vertex& v : c.vertices) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  return Box(left, top, right, bottom, screen);
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether a clip rectangle cuts the call to exactly the pixels it draws whole. Halving the width
// is exact too: the clip's edge scales to a whole source pixel, and the step is two pixels to
// one, so every screen pixel still takes the same source pixel (as stretched layers draw bands).
bool CutsExactly(const DrawCommand& c) {
  if (c.kind != DrawCommand::Kind::Copy || c.angle != 0.0 || c.flip != SDL_FLIP_NONE) return true;
  const SDL_FRect& d = c.destination;
  if (d.x != std::floor(d.x) || d.y != std::floor(d.y) || d.w != std::floor(d.w) || d.h != std::floor(d.h))
    return static_cast<int>(d.w) == c.source.w && static_cast<int>(d.h) == c.source.h;
  int width = static_cast<int>(d.w);
  int height = static_cast<int>(d.h);
  return height == c.source.h && (width == c.source.w || width * 2 == c.source.w);
}

// Overlapping areas become one, and too many become their union.
void Merge(std::vector<SDL_Rect>& areas) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (SDL_HasIntersection(&areas[i], &areas[j]) == SDL_TRUE) {
          SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  if (areas.size() <= MaxAreas) return;
  for (size_t i = 1; i < areas.size(); ++i) SDL_UnionRect(&areas[0], &areas[i], &areas[0]);
  areas.resize(1);
}

// Grows the areas over every inexactly cut call they touch, until none is left cut.
void HoldWhole(std::vector<SDL_Rect>& areas, const std::vector<DrawCommand>& drawn, size_t from,
               const SDL_Rect& screen) {
  bool grew = true;
  while (grew) {
    grew = false;
    for (size_t i = from; i < drawn.size(); ++i) {
      if (CutsExactly(drawn[i])) continue;
      SDL_Rect bounds = CommandBounds(drawn[i], screen);
      for (SDL_Rect& area : areas)
        if (SDL_HasIntersection(&area, &bounds) == SDL_TRUE && !Contains(area, bounds)) {
          SDL_UnionRect(&area, &bounds, &area);
          grew = true;
        }
    }
    if (grew) Merge(areas);
  }
}

}  // namespace

SDL_Rect CommandBounds(const DrawCommand& command, const SDL_Rect& screen) {
  switch (command.kind) {
    case DrawCommand::Kind::Clear:
      return screen;
    case DrawCommand::Kind::Fill: {
      const SDL_FRect& d = command.destination;
      return Box(d.x, d.y, d.x + d.w, d.y + d.h, screen);
    }
    case DrawCommand::Kind::Copy:
      return CopyBounds(command, screen);
    case DrawCommand::Kind::Geometry:
      return GeometryBounds(command, screen);
  }
  return screen;
}

std::vector<SDL_Rect> ChangedAreas(const std::vector<DrawCommand>& current, const std::vector<DrawCommand>& previous,
                                   size_t drawnFrom, const SDL_Rect& screen) {
  size_t head = 0;
  while (head < current.size() && head < previous.size() && current[head] == previous[head]) ++head;
  size_t tail = 0;
  while (tail < current.size() - head && tail < previous.size() - head &&
         current[current.size() - 1 - tail] == previous[previous.size() - 1 - tail])
    ++tail;
  std::vector<SDL_Rect> areas;
  auto add = [&](const DrawCommand& c) {
    SDL_Rect bounds = CommandBounds(c, screen);
    if (!Empty(bounds)) areas.push_back(bounds);
  };
  size_t currentEnd = current.size() - tail;
  size_t previousEnd = previous.size() - tail;
  if (currentEnd - head == previousEnd - head) {
    // The same calls in the same order, some of them changed: each changed pair covers its own.
    for (size_t i = head; i < currentEnd; ++i)
      if (!(current[i] == previous[i])) {
        add(current[i]);
        add(previous[i]);
      }
  } else {
    for (size_t i = head; i < currentEnd; ++i) add(current[i]);
    for (size_t i = head; i < previousEnd; ++i) add(previous[i]);
  }
  Merge(areas);
  HoldWhole(areas, current, drawnFrom, screen);
  return areas;
}

}  // namespace engine
