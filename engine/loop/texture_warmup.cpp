#include "engine/loop/texture_warmup.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

int Warm(const std::shared_ptr<Sprite>& sprite, Graphics& graphics) {
  // A picture still waiting to be decoded is made when it is decoded, not here at start-up.
  if (!sprite || !sprite->Decoded()) return 0;
  sprite->TextureFor(graphics);
  return 1;
}

}  // namespace

int WarmTextures(const GameObject& root, Graphics& graphics) {
  int made = 0;
  for (SpriteRenderer* renderer : root.GetComponentsInChildren<SpriteRenderer>(true))
    made += Warm(renderer->GetSprite(), graphics);
  for (ui::Image* image : root.GetComponentsInChildren<ui::Image>(true)) made += Warm(image->GetSprite(), graphics);
  return made;
}

}  // namespace engine
