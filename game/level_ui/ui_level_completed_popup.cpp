/*
 * Fills the level-end popup from the recorded start and end values, then sets off its timed
 * animations. Awake writes the labels that stay the same, while Initialize does everything that
 * depends on the play and can run again for a later completion. The mission rows, stars and
 * experience bar are first put in their starting state and then animated to the end state. _open
 * guards the buttons: Initialize sets it, and Close or OnDisable clears it.
 */
#include "game/level_ui/ui_level_completed_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_burst.h"
#include "game/level/level_hooks.h"
#include "game/level/levels_manager.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/level_progress_tracker.h"
#include "game/level_ui/canvas_group_fade.h"
#include "game/level_ui/ui_big_cat.h"
#include "game/level_ui/ui_exp_bar.h"
#include "game/level_ui/ui_level_completed_mission.h"
#include "game/services/game_flow.h"
#include "game/services/game_sounds.h"
#include "game/services/language_manager.h"

namespace game {

void UILevelCompletedPopup::Inject(engine::Container& container) {
  // The game flow and the big cat may be null after this, so each use of them tests the pointer
  // first.
  _gameFlowController = container.TryResolve<GameFlow>();
  _levelProgressTracker = &container.Resolve<LevelProgressTracker>();
  _levelsManager = &container.Resolve<LevelsManager>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
  _uiBigCat = container.TryResolve<UIBigCat>();
  _hints = &container.ResolveOrSilent<LevelHints>();
}

void UILevelCompletedPopup::RequireParts() const {
  const Parts& p = _parts;
  bool complete = p.fade != nullptr && p.timeText != nullptr && p.levelMission != nullptr && p.timeMission != nullptr &&
                  p.challengeMission != nullptr && p.starsParticleSystem != nullptr && p.expBar != nullptr &&
                  p.levelCompletedText != nullptr && p.timeLabelText != nullptr;
  // Every star slot must be filled, because Initialize and AnimateStar use them without further
  // checks.
  for (engine::GameObject* star : p.stars) complete = complete && star != nullptr;
  if (!complete) throw std::logic_error("UILevelCompletedPopup on " + gameObject().Name() + " lacks some of its parts");
}

std::array<UILevelCompletedMission*, 3> UILevelCompletedPopup::Missions() const {
  return {_parts.levelMission, _parts.timeMission, _parts.challengeMission};
}

void UILevelCompletedPopup::Awake() {
  RequireParts();
  LanguageManager::SetDynamicText(*_parts.levelCompletedText, LevelCompletedTemplate);
  LanguageManager::SetDynamicText(*_parts.timeLabelText, TimeLabelTemplate);
  if (_parts.continueText != nullptr) LanguageManager::SetDynamicText(*_parts.continueText, ContinueTemplate);
  if (_parts.hintUsedText != nullptr) LanguageManager::SetDynamicText(*_parts.hintUsedText, HintUsedTemplate);
}

void UILevelCompletedPopup::Initialize() {
  RequireParts();
  const LevelMissionsManager* missions = _levelsManager->CurrentLevelMissionsManager();
  // Without a current level it leaves before touching the popup, so whatever it held stays as it
  // was.
  if (missions == nullptr) {
    engine::Log::Error("The level-completed popup has no level to show");
    return;
  }
  // Ends star routines still waiting from an earlier fill, which would otherwise switch on stars
  // that this play did not earn.
  StopAllRoutines();
  _open = true;
  if (_parts.hintUsedText != nullptr && _hints != nullptr)
    _parts.hintUsedText->gameObject().SetActive(_hints->HintUsedThisPlay());
  if (_parts.animationContainer != nullptr) {
    engine::Transform& panel = _parts.animationContainer->transform();
    scene().tweens().Kill(&panel);
    panel.SetLocalScale({OpeningScale, OpeningScale});
    // Takes 0.4 seconds, a little longer than the 0.25 of FadeTime. OutBack carries the panel
    // slightly past full size before it settles.
    scene().tweens().Scale(panel, 1.0F, FadeTime * 1.6F).SetEase(engine::Ease::OutBack);
  }
  const LevelProgressTracker& t = *_levelProgressTracker;
  // The three delays match the waits in AnimateStar, so the row and the star in the same position
  // start together at 0.5, 1.0 and 1.5 seconds.
  _parts.levelMission->Initialize(*missions, t.LevelCompletedStart(), t.LevelCompletedEnd(), 0.5F);
  _parts.timeMission->Initialize(*missions, t.TimeMissionCompletedStart(), t.TimeMissionCompletedEnd(), 1.0F);
  _parts.challengeMission->Initialize(*missions, t.ChallengeMissionCompletedStart(), t.ChallengeMissionCompletedEnd(),
                                      1.5F);
  // Only the stars held before this play are on at first. The loop further down animates those
  // still off: with one star at the start and three at the end, the first stays lit and the other
  // two pop in after 1.0 and 1.5 seconds.
  for (size_t i = 0; i < _parts.stars.size(); ++i) _parts.stars[i]->SetActive(static_cast<int>(i) < t.StarsStart());
  // Comes before StartProgressAnimation, which needs the full width recorded here. The amount
  // earned is the difference of the totals, because the experience inside a level starts again
  // with each level gained.
  _parts.expBar->SetCurrentValue(t.LevelStart(), t.ExperienceStart(),
                                 t.TotalExperienceEnd() - t.TotalExperienceStart());
  // StarCount bounds the loop, so a higher star total cannot index past the array.
  for (int i = 0; i < t.StarsEnd() && i < StarCount; ++i) {
    engine::GameObject& star = *_parts.stars[static_cast<size_t>(i)];
    if (!star.ActiveSelf()) StartRoutine(AnimateStar(star, i));
  }
  _parts.expBar->StartProgressAnimation(t.LevelStart(), t.LevelEnd(), t.ExperienceStart(), t.ExperienceEnd());
  _parts.timeText->SetText(FormatTime(missions->Timer()));
  if (_uiBigCat != nullptr) _uiBigCat->Show(CatFace::FaceType::Happy, 1);
}

engine::Routine UILevelCompletedPopup::AnimateStar(engine::GameObject& star, int index) {
  // The wait grows with the star's position, not with the number of new stars, so a lone third
  // star still comes after 1.5 seconds.
  co_await engine::WaitForSeconds(0.5 * index + 0.5);
  engine::ui::UIParticleBurst& particles = *_parts.starsParticleSystem;
  // All stars share one particle object, so it is moved to this star before each burst.
  particles.gameObject().transform().SetPosition(star.transform().Position());
  particles.Emit(StarParticles);
  star.SetActive(true);
  engine::Transform& transform = star.transform();
  // The scale set by the layout is read before it is zeroed, since the pop has to grow back to it
  // and it need not be 1.
  engine::Vector2 scale = transform.LocalScale();
  scene().tweens().Kill(&transform);
  transform.SetLocalScale({0.0F, 0.0F});
  scene().tweens().Scale(transform, scale, StarPopTime).SetEase(engine::Ease::OutBack);
  _soundsManager->PlayStar();
}

void UILevelCompletedPopup::OnContinueButton() {
  // The popup is still on screen while it fades, so a second press in that time must do nothing.
  if (!_open) return;
  Close();
  // With no game flow bound, the button only closes the popup.
  if (_gameFlowController != nullptr) _gameFlowController->LoadLevelSelect(true);
}

void UILevelCompletedPopup::OnRestartButton() {
  if (!_open) return;
  Close();
  RestartLevelEvent.Raise();
}

void UILevelCompletedPopup::Close() {
  // Cleared before the fade begins, so the buttons stop answering at once and not when the fade
  // ends.
  _open = false;
  _parts.fade->Hide(FadeTime);
  if (_uiBigCat != nullptr) _uiBigCat->Hide(false, 0.0F);
}

void UILevelCompletedPopup::OnDisable() {
  // Shut from outside (the game screen leaving): the next completion fills it anew.
  _open = false;
}

int UILevelCompletedPopup::StarsShown() const {
  int shown = 0;
  for (engine::GameObject* star : _parts.stars)
    if (star != nullptr && star->ActiveSelf()) ++shown;
  return shown;
}

// 3725.9 seconds give "01:02:05", the fraction being dropped. Negative, infinite and NaN times
// give "00:00:00".
std::string UILevelCompletedPopup::FormatTime(float seconds) {
  // Total hours, not hours of the day: a level left running overnight still reads right.
  constexpr float Longest = 3.6e8F;
  // The cap of 100000 hours comes before the cast, because converting a float too large for the
  // integer type is undefined. The finite test comes first, so NaN never reaches min.
  long long whole = std::isfinite(seconds) && seconds > 0.0F ? static_cast<long long>(std::min(seconds, Longest)) : 0;
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace game
