#include "game/level_ui/child_canvas_group_fader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/level_ui/canvas_group_fade.h"

namespace game {

void ChildCanvasGroupFader::Awake() {
  _fades = gameObject().GetComponentsInChildren<CanvasGroupFade>(true);
  // Its own object's fade is not a child's.
  std::erase_if(_fades, [this](CanvasGroupFade* fade) { return &fade->gameObject() == &gameObject(); });
}

void ChildCanvasGroupFader::OnEnable() {
  for (CanvasGroupFade* fade : _fades) fade->Hide(0.0F);
}

}  // namespace game
