/*
 * Moves a cat panel between a shown place and a hidden one below it, with tweens on its transform,
 * while its limbs swing on endless tweens of their own. Start measures both places once; until
 * then Show and Hide return at once. Show picks the face and mirrors both places to the wanted
 * side, and TryToShow guards it with a time limit, a countdown and a chance. Slides and delayed
 * hides share one tween target, so each new move first kills the previous one.
 */
#include "game/level_ui/ui_big_cat.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_helpers/accessibility_settings.h"

namespace game {

void UIBigCat::Start() { InitializeOnce(); }

void UIBigCat::InitializeOnce() {
  // Without a cat rectangle the flag stays false, which keeps Show and Hide from touching the null
  // pointer.
  if (_initialized || _parts.cat == nullptr) return;
  // Set before the Hide call below, which would otherwise return early and leave the cat on
  // screen.
  _initialized = true;
  // Layout is settled first, because the position and size read below become the two fixed places
  // of the slide.
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_parts.cat);
  _parts.cat->ForceUpdateRectTransforms();
  if (_parts.canvasGroup != nullptr) _parts.canvasGroup->SetAlpha(1.0F);
  engine::Transform& transform = _parts.cat->gameObject().transform();
  _startPosition = transform.LocalPosition();
  // Just below its shown place: the whole cat under the screen's edge.
  float drop = _parts.cat->SizeDelta().y * transform.LocalScale().y;
  // A height of 400 at scale 0.5 gives a drop of 200, so a start y of 50 hides at -150.
  _hiddenPosition = {_startPosition.x, _startPosition.y - drop};
  Hide(true, 0.0F);
}

float UIBigCat::GameTime() const { return static_cast<float>(scene().time().time); }

bool UIBigCat::Visible() const { return _parts.cat != nullptr && _parts.cat->gameObject().ActiveSelf(); }

void UIBigCat::KillTweens() {
  engine::TweenManager& tweens = scene().tweens();
  tweens.Kill(&_parts.cat->gameObject().transform());
  for (engine::Transform* limb : {_parts.armLeft, _parts.armRight, _parts.tail})
    if (limb != nullptr) tweens.Kill(limb);
}

void UIBigCat::Inject(engine::Container& container) { _settings = container.TryResolve<engine::Settings>(); }

void UIBigCat::Show(CatFace::FaceType faceType, int side) {
  if (!_initialized) return;
  for (const AnimationData& data : _animationDataList) {
    bool chosen = data.FaceType == faceType;
    if (data.Face != nullptr) data.Face->SetActive(chosen);
  }
  engine::Transform& cat = _parts.cat->gameObject().transform();
  // Also drops a delayed hide from an earlier showing, whose completion would switch the cat off
  // in the middle of this one.
  scene().tweens().Kill(&cat);
  float s = side == 1 || side == -1 ? static_cast<float>(side) : -1.0F;
  // The absolute value makes the side independent of the last showing: with x at 300, side -1
  // gives -300 however often it is repeated, and side 1 brings back 300.
  _hiddenPosition.x = s * std::abs(_hiddenPosition.x);
  _startPosition.x = s * std::abs(_startPosition.x);
  cat.SetLocalPosition(_hiddenPosition);
  _parts.cat->gameObject().SetActive(true);
  // Started after the activation, so the limbs' tweens run on an active object.
  for (const AnimationData& data : _animationDataList) {
    if (data.FaceType != faceType) continue;
    // Points into _animationDataList, so it holds only while that vector is left unchanged. The
    // first entry with the face wins.
    _currentAnimationData = &data;
    StartLimbAnimation(data);
    break;
  }
  scene().tweens().MoveLocal(cat, _startPosition, AccessibilitySettings::MotionTime(_settings, SlideTime));
}

// Each limb starts at its maximum angle and swings to the minimum and back without end. The right
// arm mirrors the left: with 30 and 10 the left goes from 30 to 10, the right from -30 to -10. If
// one limb is missing, none of them swings.
void UIBigCat::StartLimbAnimation(const AnimationData& data) {
  engine::TweenManager& tweens = scene().tweens();
  if (_parts.armLeft == nullptr || _parts.armRight == nullptr || _parts.tail == nullptr) return;
  _parts.armLeft->SetLocalRotation(data.ArmsMaxRotation);
  _parts.armRight->SetLocalRotation(-data.ArmsMaxRotation);
  _parts.tail->SetLocalRotation(data.TailMaxRotation);
  for (engine::Transform* limb : {_parts.armLeft, _parts.armRight, _parts.tail}) tweens.Kill(limb);
  tweens.RotateLocal(*_parts.tail, data.TailMinRotation, data.TailAnimationTime, engine::RotateMode::Fast)
      .SetEase(data.TailEase)
      .SetLoops(-1, engine::LoopType::Yoyo);
  tweens.RotateLocal(*_parts.armLeft, data.ArmsMinRotation, data.ArmsAnimationTime)
      .SetEase(data.ArmsEase)
      .SetLoops(-1, engine::LoopType::Yoyo);
  tweens.RotateLocal(*_parts.armRight, -data.ArmsMinRotation, data.ArmsAnimationTime)
      .SetEase(data.ArmsEase)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIBigCat::Hide(bool instant, float delay) {
  if (!_initialized) return;
  engine::GameObject& catObject = _parts.cat->gameObject();
  engine::Transform& cat = catObject.transform();
  if (instant) {
    KillTweens();
    cat.SetLocalPosition(_hiddenPosition);
    catObject.SetActive(false);
    return;
  }
  scene().tweens().Kill(&cat);
  // The limbs keep swinging through the delay and the slide; their endless tweens are stopped only
  // on arrival.
  scene().tweens().MoveLocal(cat, _hiddenPosition, AccessibilitySettings::MotionTime(_settings, SlideTime)).SetDelay(delay).OnComplete([this, &catObject] {
    KillTweens();
    catObject.SetActive(false);
  });
}

bool UIBigCat::TryToShow(CatFace::FaceType faceType, int side, bool force) {
  float now = GameTime();
  // A call that comes too soon returns before the countdown, so it uses up no attempt.
  if (!force && now - _lastShowTime < MinimumShowInterval) return false;
  // A draw of 0.95 passes and 0.5 does not. Five failed draws take the counter from 5 to 0, and
  // the sixth attempt then passes without a draw.
  if (force || _tryToShowAttemptsLeft <= 0 || _random() > 1.0F - ShowChance) {
    _lastShowTime = now;
    Show(faceType, side);
    _tryToShowAttemptsLeft = AttemptsBeforeSureShow;
    Hide(false, ReactionTime);
    return true;
  }
  --_tryToShowAttemptsLeft;
  return false;
}

}  // namespace game
