#include "game/level/objects/effect_fade_out.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/weak_ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace game {

void EffectFadeOut::Start() {
  engine::WeakRef<engine::SpriteRenderer> renderer(gameObject().GetComponent<engine::SpriteRenderer>());
  auto get = [renderer] { return renderer ? renderer->GetColor() : engine::Color::Clear(); };
  auto set = [renderer](engine::Color c) {
    if (renderer) renderer->SetColor(c);
  };
  // Aimed at this component, so the scene kills the tween if the effect goes first.
  scene().tweens().To(get, set, engine::Color::Clear(), time, this).OnComplete([this] {
    scene().Destroy(gameObject());
  });
}

}  // namespace game
