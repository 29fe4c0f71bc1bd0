// When the rating prompt opens, what its buttons store and send, and how it talks to the store's
// review service.
#include "game/shell/rating/ui_rate_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/storage/settings.h"
#include "engine/ui/ui_event_system.h"
#include "game/level/progress/progress_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/language_manager.h"
#include "tests/game/level/progress/progress_test_support.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An event sent with parameters is stored with a trailing "+", so the recorded name alone also
// proves that none were passed. A click with parameters would read "RateButtonClicked+" and fail a
// comparison with "RateButtonClicked".
class RecordedAnalytics : public GameAnalytics {
 public:
  std::vector<std::string> events;
  void Event(const std::string& name, const AnalyticsParameters& parameters) override {
    events.push_back(name + (parameters.empty() ? "" : "+"));
  }
};

// Answers a request when the test says so; records each launch.
class ScriptedReviews : public ReviewService {
 public:
  // The same object the prompt was handed, so a test can set Done on it later and the prompt sees
  // the answer arrive. Null until the first request, and replaced by each new one.
  std::shared_ptr<ReviewOperation> pendingRequest;
  std::vector<std::string> launched;
  bool answerAtOnce = true;

  std::shared_ptr<const ReviewOperation> RequestReviewFlow() override {
    pendingRequest = std::make_shared<ReviewOperation>();
    pendingRequest->Ticket = ReviewTicket{"market://details?id=test"};
    // With answerAtOnce false the ticket is already filled in but Done is not set, so a caller has
    // to wait for Done rather than look at the ticket.
    pendingRequest->Done = answerAtOnce;
    return pendingRequest;
  }
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket) override {
    launched.push_back(ticket.StoreUrl);
    auto done = std::make_shared<ReviewOperation>();
    done->Done = true;
    return done;
  }
};

// Member order matters: settings needs the folder's path, progress needs settings and levels, and
// events needs scene and touch. Destruction runs in reverse, so each one outlives what was built
// on it.
struct RateGameTest : ::testing::Test {
  progress_testing::TempFolder folder{"sandcat_rate_game"};
  engine::Settings settings{folder.path.string()};
  progress_testing::TestLevels levels{30};
  RecordedAnalytics analytics;
  ScriptedReviews reviews;
  ProgressManager progress{settings, levels, nullptr};
  engine::Localization localization;
  engine::Touch touch;
  engine::Keys keys;
  engine::Container container;
  engine::Scene scene;
  engine::ui::UIEventSystem events{scene, touch};
  UIRateGame* prompt = nullptr;
  progress_testing::LogLines log;

  // Everything is bound before the prompt is instantiated from the container. The two fakes are
  // bound under their base types, because that is how the game code asks for them.
  void SetUp() override {
    container.BindInstance(settings);
    container.BindInstance(progress);
    container.BindInstance(localization);
    container.BindInstance(keys);
    container.BindInstance<GameAnalytics>(analytics);
    container.BindInstance<ReviewService>(reviews);
    container.BindSingle<LanguageManager>();
    prompt = container.Instantiate(UIRateGame::Build(), scene).GetComponent<UIRateGame>();
    container.Initialize();
  }
  // The scene goes first, while the bound services its objects may use still exist. From here on
  // prompt points at a destroyed component.
  void TearDown() override {
    scene.Clear();
    container.Dispose();
  }

  // The count is a total, not an increment: ids 0 to count - 1 end up completed and those already
  // done are skipped. Complete(4) followed by Complete(5) completes only level 4.
  void Complete(int count) {
    for (int id = 0; id < count; ++id)
      if (progress.GetProgress(WorldType::World1, id) != LevelProgress::Completed)
        progress.CompleteLevel(WorldType::World1, id, false, false, 30.0F);
  }
  // Lets time pass with no pointer events, so the prompt's routines and animations move on.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      touch.Process({}, static_cast<float>(testing::FrameTime));
      testing::RunInterfaceFrame(scene, testing::Screen);
    }
  }
  // Once the panel has grown into place.
  void Press(const char* button) {
    Frames(10);
    engine::GameObject* found = Find(prompt->gameObject(), button);
    // A failed ASSERT returns from Press only; the calling test carries on with its next line.
    ASSERT_NE(found, nullptr) << button;
    engine::Vector2 at = testing::BoundsOf(*found).Center();
    // Down and up use one pointer id and one position, each followed by its own interface frame,
    // so the events arrive as a press and then a release on the same button.
    touch.Process({{engine::PointerEvent::Type::Down, 1, at}}, static_cast<float>(testing::FrameTime));
    testing::RunInterfaceFrame(scene, testing::Screen);
    touch.Process({{engine::PointerEvent::Type::Up, 1, at}}, static_cast<float>(testing::FrameTime));
    testing::RunInterfaceFrame(scene, testing::Screen);
  }
  // Depth-first search that includes the root itself; the first match wins, and null means no
  // object has that name.
  static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::GameObject* found = Find(root.Child(i), name)) return found;
    return nullptr;
  }
  // Falls back to the default while nothing is stored, which is the state before the prompt first
  // opens.
  int Needed() const { return settings.GetInt(UIRateGame::RateGameLevelsNeededKey, UIRateGame::DefaultLevelsNeeded); }
};

// The threshold starts at 5, so 4 completed levels are refused and 5 open the prompt. Opening
// itself stores the next threshold, 5 + 10 = 15, before any button is pressed.
TEST_F(RateGameTest, ItFirstOpensWithFiveLevelsCompletedAndThenAsksForTenMore) {
  Complete(4);
  prompt->TryToShow();
  EXPECT_FALSE(prompt->IsOpen());
  EXPECT_THAT(log.lines, Contains("info: UIRateGame - need more levels completed -  4/5"));
  EXPECT_FALSE(settings.HasKey(UIRateGame::RateGameLevelsNeededKey)) << "nothing stored while not due";

  Complete(5);
  prompt->TryToShow();
  EXPECT_TRUE(prompt->IsOpen());
  EXPECT_EQ(Needed(), 15);
  // A second Settings on the same folder has to read the value from disk, so a change held only in
  // memory would fail here.
  EXPECT_EQ(engine::Settings(folder.path.string()).GetInt(UIRateGame::RateGameLevelsNeededKey), 15) << "written";
}

// Later stores no refusal; the threshold of 15 saved on opening is what holds the prompt back. It
// refuses at 14, opens at 15 and moves the threshold to 25.
TEST_F(RateGameTest, LaterKeepsItShutUntilTenMoreLevelsAreCompleted) {
  Complete(5);
  prompt->TryToShow();
  Press(UIRateGame::LaterButtonName);
  EXPECT_FALSE(prompt->IsOpen());
  EXPECT_FALSE(settings.HasKey(UIRateGame::RateDontShowAgainKey));
  Complete(14);
  prompt->TryToShow();
  EXPECT_FALSE(prompt->IsOpen());
  EXPECT_THAT(log.lines, Contains("info: UIRateGame - need more levels completed -  14/15"));
  Complete(15);
  prompt->TryToShow();
  EXPECT_TRUE(prompt->IsOpen());
  EXPECT_EQ(Needed(), 25);
}

TEST_F(RateGameTest, EscapeIsLaterAndGoesNoFurther) {
  Complete(5);
  prompt->TryToShow();
  Frames(2);
  // The keys are not processed again before the last check, so GetKeyDown would still report
  // Escape there if the prompt had not used it up.
  keys.Process({{engine::Key::Escape, true}});
  testing::RunInterfaceFrame(scene, testing::Screen);
  EXPECT_FALSE(prompt->IsOpen());
  EXPECT_FALSE(settings.HasKey(UIRateGame::RateDontShowAgainKey)) << "not declined for good";
  EXPECT_FALSE(keys.GetKeyDown(engine::Key::Escape)) << "the map behind does not go to the title";
}

TEST_F(RateGameTest, AfterRateOrDontShowAgainItNeverOpensAgain) {
  for (const char* button : {UIRateGame::RateButtonName, UIRateGame::DontShowAgainButtonName}) {
    SCOPED_TRACE(button);
    // Clears the refusal and the threshold left by the previous button, so the second pass opens
    // at 5 levels again.
    settings.DeleteAll();
    Complete(5);
    prompt->TryToShow();
    ASSERT_TRUE(prompt->IsOpen());
    Press(button);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(settings.GetInt(UIRateGame::RateDontShowAgainKey), 1);
    // 30 levels are well past the stored threshold of 15, so only the refusal flag can keep the
    // prompt shut.
    Complete(30);
    log.lines.clear();
    prompt->TryToShow();
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_THAT(log.lines, ElementsAre("info: UIRateGame - Can't show again"));
  }
}

TEST_F(RateGameTest, RateLaunchesTheReviewWithTheTicketFetchedOnOpeningAndReportsTheClick) {
  Complete(5);
  prompt->TryToShow();
  // The request is already answered, but the prompt needs a frame to pick up the finished
  // operation and keep its ticket.
  Frames(1);
  ASSERT_TRUE(prompt->PlayReviewInfo().has_value());
  Press(UIRateGame::RateButtonName);
  EXPECT_THAT(reviews.launched, ElementsAre("market://details?id=test"));
  EXPECT_THAT(analytics.events, ElementsAre("RateButtonClicked")) << "without parameters";
}

TEST_F(RateGameTest, ATicketThatArrivesAfterThePromptClosedIsNotKept) {
  reviews.answerAtOnce = false;
  Complete(5);
  prompt->TryToShow();
  Frames(2);
  EXPECT_FALSE(prompt->PlayReviewInfo().has_value()) << "still waiting";
  Press(UIRateGame::LaterButtonName);
  // Answers the request made by the opening that Later has just closed.
  reviews.pendingRequest->Done = true;
  Frames(2);
  EXPECT_FALSE(prompt->PlayReviewInfo().has_value());
  // Without a ticket, rate still closes for good and reports the click; there is nothing to launch.
  Complete(15);
  // The second opening makes a fresh request that stays unanswered, so there is no ticket when
  // rate is pressed.
  reviews.answerAtOnce = false;
  prompt->TryToShow();
  Press(UIRateGame::RateButtonName);
  EXPECT_THAT(reviews.launched, IsEmpty());
  EXPECT_THAT(analytics.events, ElementsAre("RateButtonClicked"));
  EXPECT_EQ(settings.GetInt(UIRateGame::RateDontShowAgainKey), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(RateGameTest, EveryButtonIsAtLeastAFingerWide) {
  Complete(5);
  prompt->TryToShow();
  Frames(10);
  // More than two means rate, later and don't show again are all active. Without this check, a
  // prompt with no buttons would pass the size test below.
  EXPECT_GT(testing::ActiveButtons(prompt->gameObject()), 2);
  EXPECT_TRUE(testing::SmallButtons(prompt->gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(prompt->gameObject()));
}

}  // namespace
}  // namespace game
