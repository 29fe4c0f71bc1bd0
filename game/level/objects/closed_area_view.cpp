/*
 * Rasterises a polygon into a small picture and hangs it in the scene as a sprite. Draw tests the
 * centre of each pixel against the outline: outside it stays untouched, near an edge it becomes
 * rim, and elsewhere it is stripe or shade. Build takes the bounds from BoundsOf just as Draw
 * does, which keeps the sprite's position matched to its picture.
 */
#include "game/level/objects/closed_area_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

// Starts inverted, with min above max, so the first point sets both corners.
struct Box {
  engine::Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  engine::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

Box BoundsOf(const std::vector<engine::Vector2>& outline) {
  Box box;
  for (engine::Vector2 p : outline) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

// Even-odd rule: each edge that a ray to the right crosses flips the answer, so winding does not
// matter. The first test also leaves out horizontal edges, which would divide by zero. Starting j
// at the last point closes the polygon.
bool Inside(const std::vector<engine::Vector2>& polygon, engine::Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    engine::Vector2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

float DistanceToOutline(const std::vector<engine::Vector2>& polygon, engine::Vector2 p) {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    engine::Vector2 a = polygon[j], edge = polygon[i] - polygon[j];
    float length2 = edge.x * edge.x + edge.y * edge.y;
    // The clamp keeps the nearest point on the edge itself, so a point past an end is measured to
    // the corner. A repeated point makes an edge of length zero, which takes t = 0 instead of
    // dividing by it.
    float t = length2 > 0.0F ? std::clamp(((p.x - a.x) * edge.x + (p.y - a.y) * edge.y) / length2, 0.0F, 1.0F) : 0.0F;
    engine::Vector2 d = p - (a + edge * t);
    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
  }
  return best;
}

}  // namespace

engine::Image ClosedAreaView::Draw(const std::vector<engine::Vector2>& outline) {
  if (outline.size() < 3) return {};
  Box box = BoundsOf(outline);
  // The level file's bounds keep outlines within the field's margin, so the picture stays small.
  int width = std::max(1, static_cast<int>(std::ceil((box.max.x - box.min.x) * PixelsPerUnit)));
  int height = std::max(1, static_cast<int>(std::ceil((box.max.y - box.min.y) * PixelsPerUnit)));
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Row 0 is the top of the picture.
      engine::Vector2 world{box.min.x + (static_cast<float>(x) + 0.5F) / PixelsPerUnit,
                            box.max.y - (static_cast<float>(y) + 0.5F) / PixelsPerUnit};
      if (!Inside(outline, world)) continue;
      // The distance is in world units and the rim in pixels; 2.5 pixels are about 0.078 units.
      if (DistanceToOutline(outline, world) * PixelsPerUnit < RimWidth) {
        image.At(x, y) = Rim;
        continue;
      }
      // Pixels with equal x + y share a colour, which makes the diagonals: sums 0 to 3 are stripe,
      // 4 to 11 shade, and 12 starts again.
      bool stripe = (x + y) % StripePeriod < StripeWidth;
      image.At(x, y) = stripe ? Stripe : Shade;
    }
  return image;
}

void ClosedAreaView::Build(engine::GameObject& area, const std::vector<engine::Vector2>& outline) {
  engine::Image picture = Draw(outline);
  // Fewer than three points give no picture, and the area then gets no child.
  if (picture.Empty()) return;
  Box box = BoundsOf(outline);
  engine::GameObject& view = area.CreateChild("ClosedAreaView");
  view.transform().SetLocalPosition(box.min);
  auto& renderer = view.AddComponent<engine::SpriteRenderer>();
  // Pivot at the lower-left corner, where the box starts.
  renderer.SetSprite(std::make_shared<engine::Sprite>(std::move(picture), PixelsPerUnit, engine::Vector2{0.0F, 0.0F}));
  // Over the sand and the water, under the cats and the placed tools.
  renderer.SetSortingLayerName("Default");
  renderer.SetSortingOrder(-100);
}

}  // namespace game
