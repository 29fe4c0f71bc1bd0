/*
 * Takes a story from ShowStory to one report of its end. A sequence's own signal, a tap and the
 * back key all arrive at EndStory, where _storyEnded lets the first one through and stops the
 * rest. Inject has to run before the component is enabled, because OnEnable subscribes to the
 * touch input it resolves.
 */
#include "game/story/story_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/story/story_sequence_player.h"

namespace game {

// Touch is required; without keys or a language manager the story still runs, only with no back
// key or no translated hint.
void StoryController::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _keys = container.TryResolve<engine::Keys>();
  // Made current by resolving, so the hint is translated.
  _translated = container.TryResolve<LanguageManager>() != nullptr;
}

engine::GameObject* StoryController::ContainerOf(StoryType storyType) const {
  switch (storyType) {
    case StoryType::Outro2:
      return _containers.outro2;
    case StoryType::Outro1:
      return _containers.outro1;
    case StoryType::Intro:
      break;
  }
  return _containers.intro;
}

// The callback and the flag are set before a container is activated, since activation may already
// call EndStory. A story still running is replaced, and its callback is dropped uncalled.
void StoryController::ShowStory(StoryType storyType, std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  _storyEnded = false;
  _startStoryTime = HasScene() ? scene().time().time : 0.0;
  // The container about to be shown is switched off too, so showing the same story again activates
  // it afresh.
  for (engine::GameObject* container : {_containers.intro, _containers.outro1, _containers.outro2})
    if (container != nullptr) container->SetActive(false);
  // A sequence that cannot be shown ends as it is activated: nothing may follow on from here.
  if (engine::GameObject* container = ContainerOf(storyType)) container->SetActive(true);
  if (!_storyEnded) ShowSkipHint();
}

void StoryController::PrepareStory(StoryType storyType) {
  engine::GameObject* container = ContainerOf(storyType);
  if (auto* player = container != nullptr ? container->GetComponent<StorySequencePlayer>() : nullptr) player->Prepare();
}

void StoryController::ShowSkipHint() {
  if (_skipHint == nullptr || !HasScene()) return;
  if (_skipHintText != nullptr && _translated) LanguageManager::SetDynamicText(*_skipHintText, SkipHintText);
  // The group is also the tween's target, which is how the Kill calls here, in EndStory and in
  // OnDisable find the fade.
  engine::ui::CanvasGroup* hint = _skipHint;
  scene().tweens().Kill(hint);
  hint->SetAlpha(0.0F);
  scene()
      .tweens()
      .To([hint] { return hint->Alpha(); }, [hint](float a) { hint->SetAlpha(a); }, 0.8F, 0.4F, hint)
      .SetDelay(MinimumShowTime)
      .SetEase(engine::Ease::Linear);
}

void StoryController::EndStory() {
  if (_storyEnded) return;
  _storyEnded = true;
  // Taken first: the action may start a story of its own.
  std::function<void()> onComplete = std::move(_onComplete);
  // A moved-from std::function need not be empty, so it is cleared explicitly.
  _onComplete = nullptr;
  if (_skipHint != nullptr && HasScene()) {
    scene().tweens().Kill(_skipHint);
    _skipHint->SetAlpha(0.0F);
  }
  if (onComplete) onComplete();
}

void StoryController::TryToSkip() {
  if (_storyEnded) return;
  // Exactly one second is still too early: for a story begun at 10.0, a tap at 11.0 is ignored and
  // one at 11.1 ends it.
  if (scene().time().time - _startStoryTime <= MinimumShowTime) return;
  engine::Log::Info("Story skipped");
  EndStory();
}

void StoryController::OnFingerDown(const engine::Finger&) { TryToSkip(); }

void StoryController::OnEnable() { _fingerDown = _touch->OnFingerDown.Add(this, &StoryController::OnFingerDown); }

void StoryController::OnDisable() {
  _touch->OnFingerDown.Remove(_fingerDown);
  if (_skipHint != nullptr) {
    scene().tweens().Kill(_skipHint);
    _skipHint->SetAlpha(0.0F);
  }
}

void StoryController::Update() {
  // Android's back key skips a story as a tap does.
  if (_keys != nullptr && _keys->GetKeyDown(engine::Key::Escape)) TryToSkip();
}

}  // namespace game
