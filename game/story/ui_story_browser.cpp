/*
 * Runs the overlay from opening to the return after a story. Injection resolves the services and
 * collects the buttons; each activation then refreshes the labels, replays the opening animation
 * and sets the locks from the current progress. A click on a button reaches the browser through
 * the callback set while collecting, closes it and hands the game flow an end callback, which
 * loads the map and starts the delayed reopening on the routine host.
 */
#include "game/story/ui_story_browser.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/level/progress/progress_manager.h"
#include "game/services/game_flow.h"
#include "game/services/game_sounds.h"
#include "game/services/language_manager.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/story/story_sequence_player.h"
#include "game/story/ui_story_button.h"

namespace game {

std::string UIStoryBrowser::DefaultArtFolder() { return StorySequencePlayer::DefaultArtFolder(); }

void UIStoryBrowser::SetParts(engine::Transform* content, engine::GameObject* buttonsContainer) {
  _content = content;
  _buttonsContainer = buttonsContainer;
  // New parts make the next CollectButtons search again instead of keeping buttons of the earlier
  // container.
  _collected = false;
}

void UIStoryBrowser::Inject(engine::Container& container) {
  _gameFlowController = &container.Resolve<GameFlow>();
  _progressManager = &container.Resolve<ProgressManager>();
  _sounds = &container.ResolveOrSilent<GameSounds>();
  _keys = container.TryResolve<engine::Keys>();
  // A host given through SetRoutineHost before injection is kept.
  if (_routineHost == nullptr) _routineHost = container.TryResolve<GameFlowController>();
  // Made current by resolving, so the labels are translated when the browser first opens.
  _translated = container.TryResolve<LanguageManager>() != nullptr;
  CollectButtons();
}

// Called from both Inject and OnEnable, so the parts may be set before or after injection; once
// the buttons are found, further calls return at once. The index decides the unlock rule in
// OnEnable, so the buttons' order in the hierarchy matters.
void UIStoryBrowser::CollectButtons() {
  if (_collected || _buttonsContainer == nullptr) return;
  std::vector<UIStoryButton*> found = _buttonsContainer->GetComponentsInChildren<UIStoryButton>(true);
  if (found.size() != StoryCount)
    throw std::logic_error("The story browser holds " + std::to_string(found.size()) + " story buttons, not 3");
  for (int i = 0; i < StoryCount; ++i) {
    _storyButtons[i] = found[i];
    found[i]->SetClickCallback([this](StoryType type) { OnStoryButtonClicked(type); });
  }
  _collected = true;
}

void UIStoryBrowser::Open() { gameObject().SetActive(true); }

void UIStoryBrowser::Close() { gameObject().SetActive(false); }

bool UIStoryBrowser::IsOpen() const { return gameObject().ActiveSelf(); }

void UIStoryBrowser::OnEnable() {
  CollectButtons();
  // The manager keeps them in the selected language from then on.
  if (_translated)
    for (auto& [label, text] : _labels) LanguageManager::SetDynamicText(*label, text);
  if (_content != nullptr) {
    // Reopening during the animation would otherwise leave two tweens driving the same scale. The
    // content starts with no height at full width, and OutBack carries it slightly past 1 before
    // it settles.
    scene().tweens().Kill(_content);
    _content->SetLocalScale({1.0F, 0.0F});
    scene().tweens().Scale(*_content, 1.0F, OpenTime).SetEase(engine::Ease::OutBack);
  }
  if (!_collected || _progressManager == nullptr) return;
  _storyButtons[0]->SetUnlocked(true);
  _storyButtons[1]->SetUnlocked(_progressManager->AllLevelsCompleted());
  _storyButtons[2]->SetUnlocked(_progressManager->AllStarsEarned());
}

void UIStoryBrowser::Update() {
  if (_keys != nullptr && _keys->GetKeyDown(engine::Key::Escape)) Close();
}

void UIStoryBrowser::OnStoryButtonClicked(StoryType storyType) {
  engine::Log::Info("Story {} chosen in the story browser", static_cast<int>(storyType));
  if (_sounds != nullptr) _sounds->PlayButtonPositive();
  Close();
  GameFlow* flow = _gameFlowController;
  engine::Component* host = _routineHost;
  // Runs when the story ends. The map is requested first and the browser follows ReopenDelay
  // later; without a host the map opens alone.
  _gameFlowController->ShowStory(storyType, [this, flow, host] {
    flow->LoadLevelSelect(false);
    if (host != nullptr) host->StartRoutine(ShowDelayed());
  });
}

void UIStoryBrowser::OnCloseClick() {
  if (_sounds != nullptr) _sounds->PlayButtonNegative();
  Close();
}

engine::Routine UIStoryBrowser::ShowDelayed() {
  co_await engine::WaitForSeconds(ReopenDelay);
  Open();
}

}  // namespace game
