/*
 * Shows a level and its experience as a bar, and animates the bar up to a later level.
 * SetCurrentValue has to run before StartProgressAnimation: it records the fill's full width in
 * _fillSizeDelta, and the other width calculations are measured against that. The animation is a
 * routine that starts one tween at a time on the fill and waits each frame for a shared flag set
 * on completion. The tweens take the fill as their target, so killing by that target ends
 * whichever one is running.
 */
#include "game/level_ui/ui_exp_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/progress/player_experience_settings.h"
#include "game/level/progress/player_experience_tracker.h"

namespace game {

void UIExpBar::Inject(engine::Container& container) {
  _experienceSettings = &container.Resolve<PlayerExperienceSettings>();
  _experienceTracker = &container.Resolve<PlayerExperienceTracker>();
}

void UIExpBar::RequireParts() const {
  const Parts& p = _parts;
  if (p.startLevelText == nullptr || p.endLevelText == nullptr || p.fill == nullptr || p.expEarnedText == nullptr)
    throw std::logic_error("UIExpBar on " + gameObject().Name() + " lacks some of its parts");
  if (_experienceSettings == nullptr || _experienceTracker == nullptr)
    throw std::logic_error("UIExpBar on " + gameObject().Name() + " was not injected");
}

bool UIExpBar::TopLevel(int level) const { return level >= _experienceSettings->MaxLevel(); }

// With a full width of 200, 30 experience out of 120 required gives a share of 0.25 and a width of
// 50. The share is clamped, so surplus experience cannot push the fill past the end. The top
// level, or a requirement of zero or less, gives a full bar and avoids the division.
float UIExpBar::WidthFor(int level, int exp) const {
  if (TopLevel(level)) return _fillSizeDelta.x;
  // Levels below 1 use the requirement of level 1.
  int required = _experienceTracker->GetExpRequiredAtLevel(std::max(level, 1));
  if (required <= 0) return _fillSizeDelta.x;
  float share = std::clamp(static_cast<float>(exp) / static_cast<float>(required), 0.0F, 1.0F);
  return share * _fillSizeDelta.x;
}

void UIExpBar::SetFillWidth(float width) { _parts.fill->SetSizeDelta({width, _parts.fill->SizeDelta().y}); }

// Gives 0 until SetCurrentValue has recorded a full width, which also keeps the division from
// meeting zero.
float UIExpBar::FillShare() const {
  if (_parts.fill == nullptr || _fillSizeDelta.x <= 0.0F) return 0.0F;
  return _parts.fill->SizeDelta().x / _fillSizeDelta.x;
}

void UIExpBar::SetLevelText(int currentLevel) {
  RequireParts();
  _parts.startLevelText->SetText(std::to_string(currentLevel));
  _parts.endLevelText->SetText(TopLevel(currentLevel) ? std::string() : std::to_string(currentLevel + 1));
}

void UIExpBar::SetCurrentValue(int currentLevel, int currentExp, int expEarned) {
  RequireParts();
  // A squared length this close to zero means the full size was not recorded yet. Later calls must
  // keep the first value, because by then the fill may stand at a partial width.
  if (_fillSizeDelta.x * _fillSizeDelta.x + _fillSizeDelta.y * _fillSizeDelta.y < 1e-10F)
    _fillSizeDelta = _parts.fill->SizeDelta();
  // Cleared first, so an amount from an earlier play does not stay when nothing was earned this
  // time.
  _parts.expEarnedText->SetText("");
  SetLevelText(currentLevel);
  if (expEarned > 0) _parts.expEarnedText->SetText(fmt::format(fmt::runtime(ExpEarnedTemplate), expEarned));
  SetFillWidth(WidthFor(currentLevel, currentExp));
}

void UIExpBar::OnDisable() {
  // The routine is stopped with the object; its tweens must not finish a count nobody waits for.
  if (_parts.fill != nullptr) scene().tweens().Kill(_parts.fill);
  // The stopped routine never reaches its own reset, so Animating would otherwise stay true.
  _animating = false;
}

void UIExpBar::StartProgressAnimation(int startLevel, int endLevel, int startExp, int endExp) {
  StopAllRoutines();
  // The tween belongs to the scene's manager, not to the routine, so it needs its own kill or it
  // would go on setting the width against the new animation.
  scene().tweens().Kill(_parts.fill);
  StartRoutine(AnimateProgress(startLevel, endLevel, startExp, endExp));
}

engine::Routine UIExpBar::AnimateProgress(int startLevel, int endLevel, int /*startExp*/, int endExp) {
  RequireParts();
  _animating = true;
  co_await engine::WaitForSeconds(1.0);
  // From level 3 to 5 this fills the bar for levels 3 and 4, emptying it after each, and the tween
  // below grows it to the share inside level 5. That takes about four seconds: the wait, two full
  // fills and the last growth. With no level gained the loop is skipped and the bar grows from
  // where it stands.
  for (int level = startLevel; level < endLevel; ++level) {
    co_await FullFill(level);
    SetFillWidth(0.0F);
  }
  float target = WidthFor(endLevel, endExp);
  engine::ui::RectTransform* fill = _parts.fill;
  // Shared with the tween: a routine stopped mid-way (the popup shut) frees its frame first.
  auto done = std::make_shared<bool>(false);
  scene()
      .tweens()
      .To([fill] { return fill->SizeDelta().x; }, [this](float width) { SetFillWidth(width); }, target, AnimationTime)
      .SetTarget(fill)
      .OnComplete([done] { *done = true; });
  while (!*done) co_await engine::NextFrame();
  _animating = false;
}

// The first fill starts from the width on show, later ones from zero, and each lasts AnimationTime
// however far it has to go.
engine::Routine UIExpBar::FullFill(int level) {
  auto ended = std::make_shared<bool>(false);
  engine::ui::RectTransform* fill = _parts.fill;
  scene()
      .tweens()
      .To([fill] { return fill->SizeDelta().x; }, [this](float width) { SetFillWidth(width); }, _fillSizeDelta.x,
          AnimationTime)
      .SetTarget(fill)
      .OnComplete([this, level, ended] {
        PulseLabels();
        SetLevelText(level + 1);
        *ended = true;
      });
  while (!*ended) co_await engine::NextFrame();
}

void UIExpBar::PulseLabels() {
  for (engine::ui::Text* label : {_parts.startLevelText, _parts.endLevelText}) {
    engine::Transform& transform = label->gameObject().transform();
    // Ends a pulse still running on this label, so that two tweens do not drive one scale.
    scene().tweens().Kill(&transform, true);
    scene().tweens().Scale(transform, PulseScale, PulseTime).SetLoops(2, engine::LoopType::Yoyo);
  }
}

}  // namespace game
