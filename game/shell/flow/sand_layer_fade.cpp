#include "game/shell/flow/sand_layer_fade.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"

namespace game {

void SandLayerFade::LateUpdate() {
  // The grid is cleared behind the preloader, so an on-off switch is all the fade needs.
  bool shown = engine::ui::CanvasGroup::EffectiveAlpha(gameObject()) > 0.0F;
  for (engine::Renderer* layer : _layers)
    if (layer->Enabled() != shown) layer->SetEnabled(shown);
}

}  // namespace game
