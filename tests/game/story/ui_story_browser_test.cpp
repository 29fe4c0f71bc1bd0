// The story browser: its locks for each state of progress, a locked story that cannot be chosen,
// and a chosen story that returns to the map with the browser open again.
#include "game/story/ui_story_browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/storage/settings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/level/progress/progress_manager.h"
#include "game/story/story_screen_builder.h"
#include "game/story/story_stars_count.h"
#include "game/story/ui_story_button.h"
#include "tests/game/level_ui/level_ui_test_support.h"
#include "tests/game/services/fake_game_flow.h"
#include "tests/game/story/story_test_support.h"

namespace game {
namespace {

// Remembers the story asked for and its completion, which the test runs as the story's end.
struct StoryFlow : testing::FakeGameFlow {
  std::vector<StoryType> shown;
  std::function<void()> onComplete;
  // The base gets an empty completion, so the real one is held only here and nothing runs it until
  // the test does. That lets a test look at the state while the story is still playing.
  void ShowStory(StoryType type, std::function<void()> done) override {
    testing::FakeGameFlow::ShowStory(type, {});
    shown.push_back(type);
    onComplete = std::move(done);
  }
};

// Stands in for the flow's controller, whose object runs the browser's return.
struct RoutineHost : engine::Component {};

constexpr int LevelCount = 3;

struct StoryBrowserTest : story_testing::StoryScene {
  // Members are built in this order and destroyed in reverse: the settings need the folder's path,
  // and the progress is built from the settings and the levels.
  progress_testing::TempFolder folder{"story_browser"};
  engine::Settings settings{folder.path.string()};
  progress_testing::TestLevels levels{LevelCount};
  ProgressManager progress{settings, levels, nullptr};
  StoryFlow flow;
  UIStoryBrowser* browser = nullptr;

  void SetUp() override {
    container.BindInstance<GameFlow>(flow);
    container.BindInstance(progress);
    auto& host = scene.CreateObject("GameFlow").AddComponent<RoutineHost>();
    auto root = UIStoryBrowser::Build();
    // The pointer is taken before root is moved into the scene below, after which root can no
    // longer be used. The fixture doesn't own the browser.
    browser = root->GetComponent<UIStoryBrowser>();
    browser->SetRoutineHost(&host);
    container.Instantiate(std::move(root), scene);
  }
  // Levels before `completed` done, each with its time mission; the challenge too when `allStars`.
  void Complete(int completed, bool allStars) {
    for (int i = 0; i < completed; ++i) {
      settings.SetInt(ProgressManager::GetLevelProgressSaveKey(WorldType::World1, i), 2);
      settings.SetInt(ProgressManager::GetLevelTimeMissionSaveKey(WorldType::World1, i), 1);
      // The 0 is written out so that a call without allStars takes back challenge stars an earlier
      // call stored. Levels from `completed` on are left as they were, so a smaller count does not
      // undo a larger one.
      settings.SetInt(ProgressManager::GetLevelChallengeMissionSaveKey(WorldType::World1, i), allStars ? 1 : 0);
    }
  }
  std::vector<bool> Locks() const {
    std::vector<bool> locks;
    for (UIStoryButton* button : browser->StoryButtons()) locks.push_back(button->Locked());
    return locks;
  }
};

TEST_F(StoryBrowserTest, EachStoryIsLockedUntilItsMomentCame) {
  struct Case {
    const char* progress;
    int completed;
    bool allStars;
    std::vector<bool> locks;  // intro, first outro, second outro
  };
  // The cases share one settings store and Complete never takes a level back, so their counts must
  // not fall from one to the next: 0, 2, 3, 3.
  const Case cases[] = {
      {"nothing done", 0, false, {false, true, true}},
      {"some levels done", 2, true, {false, true, true}},
      {"every level done, stars missing", LevelCount, false, {false, false, true}},
      {"every star earned", LevelCount, true, {false, false, false}},
  };
  for (const Case& c : cases) {
    Complete(c.completed, c.allStars);
    // The progress has changed since the browser was built, so the locks must be worked out again
    // on opening. Closing after each case makes the next Open a fresh one.
    browser->Open();
    EXPECT_EQ(Locks(), c.locks) << c.progress;
    browser->Close();
  }
}

TEST_F(StoryBrowserTest, ALockedStoryCannotBeChosen) {
  Complete(LevelCount, false);
  browser->Open();
  // With all levels done but the challenges missing, the second outro at index 2 is the locked
  // one. The handler is called directly, without a touch passing through the UI, so the handler
  // itself has to refuse.
  browser->StoryButtons()[2]->OnClick();
  EXPECT_TRUE(flow.shown.empty());
  EXPECT_TRUE(browser->IsOpen());
}

TEST_F(StoryBrowserTest, AReplayedStoryReturnsToTheMapWithTheBrowserOpen) {
  // No progress is needed here, as the intro is open from the start.
  browser->Open();
  browser->StoryButtons()[0]->OnClick();
  ASSERT_EQ(flow.shown, std::vector<StoryType>{StoryType::Intro});
  EXPECT_FALSE(browser->IsOpen()) << "the browser goes while the story plays";
  // Calling an empty std::function would throw, so the test stops here if no completion was
  // passed.
  ASSERT_TRUE(flow.onComplete);
  flow.onComplete();
  EXPECT_EQ(flow.calls.back(), "LoadLevelSelect(false)") << "to the map, not to the first level";
  // At 30 frames a second this runs 6 frames and the next wait 3 more, so the browser must come
  // back after the sixth frame and by the ninth.
  Seconds(0.2);
  EXPECT_FALSE(browser->IsOpen());
  Seconds(0.1);
  EXPECT_TRUE(browser->IsOpen()) << "back as the map appears";
}

TEST_F(StoryBrowserTest, CloseAndTheBackKeyShutTheBrowser) {
  browser->Open();
  EXPECT_TRUE(browser->IsOpen());
  browser->OnCloseClick();
  EXPECT_FALSE(browser->IsOpen());
  browser->Open();
  Escape();
  EXPECT_FALSE(browser->IsOpen()) << "it would stay open over the title the map's back key leads to";
}

TEST_F(StoryBrowserTest, TheStarsCountShowsEarnedOutOfAllEachTimeItOpens) {
  // The text is looked up once, before the first opening, and read after both, so the count has to
  // change this same object's text and not replace it.
  engine::ui::Text* count = browser->gameObject()
                                .GetComponentInChildren<StoryStarsCount>(true)
                                ->gameObject()
                                .FindChild("Count")
                                ->GetComponent<engine::ui::Text>();
  browser->Open();
  // Three levels with three stars each make 9.
  EXPECT_EQ(count->GetText(), "0/9");
  browser->Close();
  Complete(2, false);
  browser->Open();
  // Two levels, each with its completion and its time mission but no challenge, give 2 x 2 = 4.
  EXPECT_EQ(count->GetText(), "4/9");
}

TEST_F(StoryBrowserTest, EveryCardAndTheCloseButtonAreAtLeastAFingerWide) {
  // Everything is completed first, so no card is locked when the active buttons are counted.
  Complete(LevelCount, true);
  browser->Open();
  Seconds(1.0);
  engine::ui::UISystem::UpdateCanvases(scene, testing::Screen);
  EXPECT_EQ(testing::ActiveButtons(browser->gameObject()), 4) << "three cards and close";
  EXPECT_TRUE(testing::SmallButtons(browser->gameObject()).empty())
      << ::testing::PrintToString(testing::SmallButtons(browser->gameObject()));
}

// The story screen aims at nothing: a tap anywhere on it ends the story (after its first second).
TEST(StoryScreenLayout, HasNoButtonToAimAtSoTheWholeScreenIsItsTarget) {
  std::unique_ptr<engine::GameObject> root = StoryScreenBuilder::Build();
  EXPECT_TRUE(root->GetComponentsInChildren<engine::ui::Button>(true).empty());
}

}  // namespace
}  // namespace game
