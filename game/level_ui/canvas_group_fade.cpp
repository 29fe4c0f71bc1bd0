#include "game/level_ui/canvas_group_fade.h"

#include <stdexcept>

#include "engine/tween/tween_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas_group.h"
#include "game/ui_helpers/accessibility_settings.h"

namespace game {

void CanvasGroupFade::Inject(engine::Container& container) { _settings = container.TryResolve<engine::Settings>(); }

engine::ui::CanvasGroup& CanvasGroupFade::Group() {
  if (_canvasGroup == nullptr) _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (_canvasGroup == nullptr)
    throw std::logic_error("CanvasGroupFade on " + gameObject().Name() + " has no canvas group to fade");
  return *_canvasGroup;
}

void CanvasGroupFade::Show(float fadeTime, std::function<void()> onComplete) {
  fadeTime = AccessibilitySettings::MotionTime(_settings, fadeTime);
  engine::ui::CanvasGroup& group = Group();
  if (_changeObjectActive) gameObject().SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  // A group still opaque because its hide has only just begun is on its way out: show it again.
  if (group.Alpha() >= 1.0F && !tweens.IsTweening(&group)) return;
  tweens.Kill(&group);
  group.SetInteractable(true);
  group.SetBlocksRaycasts(true);
  if (fadeTime <= 0.0F) {
    group.SetAlpha(1.0F);
    if (onComplete) onComplete();
    return;
  }
  tweens.To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 1.0F, fadeTime, &group)
      .SetEase(engine::Ease::Linear)
      .OnComplete([done = std::move(onComplete)] {
        if (done) done();
      });
}

void CanvasGroupFade::Hide(float fadeTime) {
  fadeTime = AccessibilitySettings::MotionTime(_settings, fadeTime);
  engine::ui::CanvasGroup& group = Group();
  engine::TweenManager& tweens = scene().tweens();
  if (group.Alpha() <= 0.0F && !tweens.IsTweening(&group)) return;
  tweens.Kill(&group);
  // The weak reference keeps a fade that outlives its element from touching it.
  auto deactivate = [this, alive = LifeWatch()] {
    if (!alive.expired() && _changeObjectActive) gameObject().SetActive(false);
  };
  if (fadeTime <= 0.0F) {
    group.SetAlpha(0.0F);
    deactivate();
  } else {
    tweens.To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 0.0F, fadeTime, &group)
        .SetEase(engine::Ease::Linear)
        .OnComplete(deactivate);
  }
  // Presses pass through at once; only the picture takes its time to go.
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
}

}  // namespace game
