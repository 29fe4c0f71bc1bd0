/*
 * Switches a canvas group's input at once and leaves its alpha to a tween, so a group being hidden
 * stops taking presses before it has faded. SetGroup has to come before Show or Hide, as both use
 * the group directly.
 */
#include "game/level_ui/canvas_group_screen_fade.h"

#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"

namespace game {

void CanvasGroupScreenFade::Show(float duration, std::function<void()> onComplete) {
  _group->SetInteractable(true);
  _group->SetBlocksRaycasts(true);
  FadeTo(1.0F, duration, std::move(onComplete));
}

void CanvasGroupScreenFade::Hide(float duration) {
  // Presses pass through at once; only the picture takes its time to go.
  _group->SetInteractable(false);
  _group->SetBlocksRaycasts(false);
  FadeTo(0.0F, duration, {});
}

void CanvasGroupScreenFade::FadeTo(float alpha, float duration, std::function<void()> onComplete) {
  engine::ui::CanvasGroup* group = _group;
  // Two tweens on one group would both write its alpha, so the running one ends first.
  scene().tweens().Kill(group);
  scene()
      .tweens()
      .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration, group)
      .OnComplete([done = std::move(onComplete)] {
        if (done) done();
      });
}

}  // namespace game
