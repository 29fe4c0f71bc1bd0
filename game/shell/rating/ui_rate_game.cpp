/*
 * Decides when to ask for a rating, shows the panel and passes a yes on to the store's review
 * service. TryToShow checks two stored settings and calls Open; activating the object runs
 * OnEnable, which unfolds the panel and starts fetching a review ticket. The rate button spends
 * that ticket. All three buttons end in Close(bool), which can store that the prompt is done for
 * good and then deactivates the object.
 */
#include "game/shell/rating/ui_rate_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"
#include "game/level/progress/progress_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/game_sounds.h"

namespace game {

void UIRateGame::Inject(engine::Container& container) {
  _progressManager = &container.Resolve<ProgressManager>();
  _settings = &container.Resolve<engine::Settings>();
  // ResolveOrSilent results are used without a null check, while the two TryResolve pointers may
  // be null and are tested before use.
  _analyticsManager = &container.ResolveOrSilent<GameAnalytics>();
  _sounds = &container.ResolveOrSilent<GameSounds>();
  _reviewManager = container.TryResolve<ReviewService>();
  _keys = container.TryResolve<engine::Keys>();
}

void UIRateGame::Update() {
  if (_keys == nullptr || !_keys->GetKeyDown(engine::Key::Escape)) return;
  _keys->UseKeyDown(engine::Key::Escape);
  OnRateLaterButton();
}

void UIRateGame::TryToShow() {
  if (_settings->GetInt(RateDontShowAgainKey, 0) == 1) {
    engine::Log::Info("UIRateGame - Can't show again");
    return;
  }
  int completed = _progressManager->GetLevelsCompletedCount();
  int needed = _settings->GetInt(RateGameLevelsNeededKey, DefaultLevelsNeeded);
  if (completed >= needed) {
    // The next threshold counts from the levels completed now, not from the old threshold: 7
    // completed with 5 needed stores 17. It is saved before opening, so it holds however the
    // prompt is closed.
    _settings->SetInt(RateGameLevelsNeededKey, completed + LevelsBetweenPrompts);
    _settings->Save();
    Open();
    return;
  }
  engine::Log::Info("UIRateGame - need more levels completed -  {0}/{1}", completed, needed);
}

void UIRateGame::Open() { gameObject().SetActive(true); }
void UIRateGame::Close() { gameObject().SetActive(false); }
bool UIRateGame::IsOpen() const { return gameObject().ActiveSelf(); }

void UIRateGame::OnEnable() {
  if (_content != nullptr) {
    engine::Transform& content = _content->transform();
    // A tween still running from an earlier opening would fight the new one over the same scale.
    scene().tweens().Kill(&content);
    content.SetLocalScale({1.0F, 0.0F});
    scene().tweens().Scale(content, engine::Vector2{1.0F, 1.0F}, OpeningTime).SetEase(engine::Ease::OutBack);
  }
  // The ticket of the previous opening is dropped, so a tap before the new answer arrives launches
  // nothing.
  _playReviewInfo.reset();
  StartRoutine(RequestReviewFlow());
}

engine::Routine UIRateGame::RequestReviewFlow() {
  if (_reviewManager == nullptr) co_return;
  std::shared_ptr<const ReviewOperation> request = _reviewManager->RequestReviewFlow();
  // The local keeps the operation alive; the wait holds nothing that needs destroying, which
  // g++ 12 gets wrong for captures in temporaries of a co_await.
  const ReviewOperation* asked = request.get();
  co_await engine::WaitUntil([asked] { return asked->Done; });
  if (!request->Error.empty()) {
    engine::Log::Info("The store's review cannot be asked for: {}", request->Error);
    co_return;
  }
  _playReviewInfo = request->Ticket;
}

engine::Routine UIRateGame::LaunchReviewOperation() {
  if (_reviewManager == nullptr || !_playReviewInfo) {
    engine::Log::Info("No review ticket yet: the store's review is not launched");
    co_return;
  }
  // Asked at once; the prompt closes in the same step, which ends the wait below.
  std::shared_ptr<const ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  const ReviewOperation* launched = launch.get();
  co_await engine::WaitUntil([launched] { return launched->Done; });
  _playReviewInfo.reset();
  if (!launch->Error.empty()) engine::Log::Info("The store's review did not open: {}", launch->Error);
}

void UIRateGame::OnRateButton() {
  _sounds->PlayButtonPositive();
  // Has to come before Close, which deactivates the object and ends its routines: the review is
  // requested while the prompt is still active.
  StartRoutine(LaunchReviewOperation());
  _analyticsManager->Event(RateButtonClickedEvent);
  Close(true);
}

void UIRateGame::Close(bool dontShowAgain) {
  if (dontShowAgain) {
    _settings->SetInt(RateDontShowAgainKey, 1);
    _settings->Save();
  }
  if (!dontShowAgain) _sounds->PlayButtonNegative();
  gameObject().SetActive(false);
}

}  // namespace game
