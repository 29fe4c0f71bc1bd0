/*
 * Draws one level's state from the progress manager. SetParts and Inject must both have run before
 * a redraw shows anything; from then on each enable calls Refresh, which sets the badge's colour,
 * mark and stars and restarts or stops the pulse. The pulse is a tween keyed by the badge's
 * transform, which is how Refresh and OnDisable find it to end it.
 */
#include "game/level_select/level_select_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/level/progress/progress_manager.h"

namespace game {

void LevelSelectButton::SetParts(const Parts& parts) {
  _levelId = parts.levelId;
  _theme = parts.theme;
  _buttonSprite = parts.buttonSprite;
  _stars = parts.stars;
  _starBackgrounds = parts.starBackgrounds;
  _progressMark = parts.progressMark;
  _lockedMark = parts.lockedMark;
  _unlockedMark = parts.unlockedMark;
  _completedMark = parts.completedMark;
}

void LevelSelectButton::Inject(engine::Container& container) {
  _progressManager = &container.Resolve<ProgressManager>();
}

engine::Color LevelSelectButton::ProgressToColor(LevelProgress progress) const {
  // Any state other than these two shows as locked, here and in ProgressToMark.
  switch (progress) {
    case LevelProgress::Completed:
      return _completedColor;
    case LevelProgress::Unlocked:
      return _unlockedColor;
    default:
      return _lockedColor;
  }
}

const std::shared_ptr<engine::Sprite>& LevelSelectButton::ProgressToMark(LevelProgress progress) const {
  switch (progress) {
    case LevelProgress::Completed:
      return _completedMark;
    case LevelProgress::Unlocked:
      return _unlockedMark;
    default:
      return _lockedMark;
  }
}

void LevelSelectButton::OnEnable() { Refresh(); }

void LevelSelectButton::OnDisable() {
  // The pulse must not run on while the map is away, nor outlive the sprite.
  if (_buttonSprite != nullptr && HasScene()) scene().tweens().Kill(&_buttonSprite->transform());
}

void LevelSelectButton::Refresh() {
  if (_progressManager == nullptr || _buttonSprite == nullptr) return;
  LevelProgress progress = _progressManager->GetProgress(WorldType::World1, _levelId);
  _buttonSprite->SetColor(ProgressToColor(progress));
  if (_progressMark != nullptr) _progressMark->SetSprite(ProgressToMark(progress));
  int stars = _progressManager->GetStarsEarnedForLevel(WorldType::World1, _levelId);
  // Lights stars from index 0 up: 2 earned turns on 0 and 1 and turns off 2.
  for (size_t k = 0; k < _stars.size(); ++k)
    if (_stars[k] != nullptr) _stars[k]->SetActive(static_cast<int>(k) < stars);

  engine::Transform& sprite = _buttonSprite->transform();
  engine::TweenManager& tweens = scene().tweens();
  // An endless tween does not finish by itself, so without this a repeated Refresh would add a
  // second pulse to the first. The scale is then reset, because a pulse cut short can leave the
  // badge part way between 1 and 1.1.
  tweens.Kill(&sprite);
  sprite.SetLocalScale({1.0F, 1.0F});
  if (progress == LevelProgress::Unlocked)
    tweens.Scale(sprite, PulseScale, PulseDuration).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
  for (engine::GameObject* background : _starBackgrounds)
    if (background != nullptr) background->SetActive(progress == LevelProgress::Completed);
}

}  // namespace game
