// What shows a player where no tool works: each closed area is drawn over the terrain as a hatched
// shade with a light rim, under the level's cats and objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}

namespace game {

class ClosedAreaView {
 public:
  // Picture pixels per world unit: the shade is soft, so a coarse picture is enough.
  static constexpr float PixelsPerUnit = 32.0F;
  static constexpr float RimWidth = 2.5F;  // picture pixels
  static constexpr int StripePeriod = 12;  // picture pixels
  static constexpr int StripeWidth = 4;
  static constexpr engine::Color32 Shade{30, 18, 46, 60};
  static constexpr engine::Color32 Stripe{255, 255, 255, 38};
  static constexpr engine::Color32 Rim{255, 255, 255, 165};

  // The outline (world units, any winding) drawn into a picture that covers its bounding box; the
  // box's lower-left corner is where the picture starts.
  static engine::Image Draw(const std::vector<engine::Vector2>& outline);
  // Adds the picture to the area's object, which sits at the world origin as the outline does.
  static void Build(engine::GameObject& area, const std::vector<engine::Vector2>& outline);
};

}  // namespace game
