// The prompt that asks the player to rate the game. The map offers it each time it opens: it
// opens once enough levels are completed (5 at first, then 10 more each time it was put off) and
// never again after the player rated or declined for good. Rate asks the store's review service
// to launch the review with the ticket fetched when the prompt opened, and sends
// "RateButtonClicked".
//
// Open and Close activate and deactivate its object, which is what the flow counts as open;
// deactivating it ends the review routines still waiting. Escape (Android's back key) while it is
// open is "later". Needs engine::Settings and ProgressManager bound; GameAnalytics, ReviewService,
// GameSounds and engine::Keys are optional.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"
#include "game/services/review_service.h"
#include "game/shell/flow/screens.h"

namespace engine {
class GameObject;
class Keys;
class Settings;
}  // namespace engine

namespace game {

class GameAnalytics;
class GameSounds;
class ProgressManager;

class UIRateGame : public engine::Component, public engine::Injectable, public RatingPrompt {
 public:
  static constexpr const char* RateDontShowAgainKey = "RateDontShowAgain";
  static constexpr const char* RateGameLevelsNeededKey = "RateGameLevelsNeeded";
  static constexpr int DefaultLevelsNeeded = 5;
  static constexpr int LevelsBetweenPrompts = 10;
  static constexpr const char* RateButtonClickedEvent = "RateButtonClicked";

  static constexpr const char* CanvasName = "RateGame";
  // Above the map and its level-start popup (40), which the cat's walk may open under it, and
  // below the options.
  static constexpr int SortingOrder = 50;
  static constexpr float OpeningTime = 0.25F;
  static constexpr const char* RateButtonName = "RateButton";
  static constexpr const char* LaterButtonName = "LaterButton";
  static constexpr const char* DontShowAgainButtonName = "DontShowAgainButton";

  void SetContent(engine::GameObject* content) { _content = content; }
  void Inject(engine::Container& container) override;

  // RatingPrompt.
  void TryToShow() override;
  void Open() override;
  // Shut from outside: nothing is stored.
  void Close() override;
  bool IsOpen() const override;

  void OnRateButton();
  void OnRateLaterButton() { Close(false); }
  void OnDontShowAgainButton() { Close(true); }
  void Close(bool dontShowAgain);

  // The ticket the review service gave when the prompt opened, if it has answered.
  const std::optional<ReviewTicket>& PlayReviewInfo() const { return _playReviewInfo; }

  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine RequestReviewFlow();
  engine::Routine LaunchReviewOperation();

  engine::GameObject* _content = nullptr;
  ProgressManager* _progressManager = nullptr;
  GameAnalytics* _analyticsManager = nullptr;
  ReviewService* _reviewManager = nullptr;
  GameSounds* _sounds = nullptr;
  engine::Settings* _settings = nullptr;
  engine::Keys* _keys = nullptr;
  std::optional<ReviewTicket> _playReviewInfo;
};

}  // namespace game
