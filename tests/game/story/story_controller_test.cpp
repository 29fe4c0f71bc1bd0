// The story screen's end: taps count only after the first second, the end signal at any time, and
// a story ends once whatever ends it.
#include "game/story/story_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "tests/game/story/story_test_support.h"

namespace game {
namespace {

// Runs a bare StoryController with three empty containers and counts in ends how often the
// completion is called.
struct StoryControllerTest : story_testing::StoryScene {
  StoryController* controller = nullptr;
  StoryController::Containers containers;
  int ends = 0;

  void SetUp() override {
    auto root = std::make_unique<engine::GameObject>("StoryScreen");
    // The pointer stays valid after the move below, since only ownership of the root changes hands
    // and the object stays where it is.
    controller = &root->AddComponent<StoryController>();
    containers = {&root->CreateChild("Intro"), &root->CreateChild("Outro1"), &root->CreateChild("Outro2")};
    // All containers start hidden, so one found active later was switched on by ShowStory.
    for (engine::GameObject* c : {containers.intro, containers.outro1, containers.outro2}) c->SetActive(false);
    controller->SetContainers(containers);
    // Comes last, so the controller already has its containers when it enters the scene.
    container.Instantiate(std::move(root), scene);
  }
  void Show(StoryType type = StoryType::Intro) {
    controller->ShowStory(type, [this] { ++ends; });
  }
};

TEST_F(StoryControllerTest, ATapInTheFirstSecondIsIgnoredAndOneAfterItEndsTheStory) {
  Frames(3);
  Show();
  Seconds(0.5);
  Tap();
  EXPECT_EQ(ends, 0) << "0.5 s in";
  // Makes 1.2 seconds in all, counted from Show and not from the tap that was ignored.
  Seconds(0.7);
  Tap();
  EXPECT_EQ(ends, 1) << "1.2 s in";
  EXPECT_TRUE(controller->StoryEnded());
}

TEST_F(StoryControllerTest, AStoryEndsOnceWhateverEndsIt) {
  Show();
  Seconds(1.2);
  Tap();
  Tap();
  controller->EndStory();
  Escape();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryControllerTest, TheEndSignalEndsTheStoryEvenInItsFirstSecond) {
  Show();
  Frames(2);
  // Called well inside the first second: the wait holds back taps and the back key, not this
  // signal. The second call must find the story already over.
  controller->EndStory();
  controller->EndStory();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryControllerTest, TheBackKeySkipsLikeATap) {
  Show();
  Escape();
  EXPECT_EQ(ends, 0) << "in the first second";
  Seconds(1.1);
  Escape();
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryControllerTest, ATapBeforeAnyStoryOrAfterTheScreenWentEndsNothing) {
  Seconds(2.0);
  Tap();
  EXPECT_EQ(ends, 0) << "no story shown yet";
  Show();
  // Past the first second, so only the hidden screen can be what keeps the tap from counting.
  Seconds(1.5);
  controller->gameObject().SetActive(false);
  Tap();
  EXPECT_EQ(ends, 0) << "the screen no longer listens";
}

TEST_F(StoryControllerTest, EachStoryShowsOnlyItsOwnContainer) {
  struct Case {
    StoryType type;
    std::vector<bool> active;
  };
  for (const Case& c : {Case{StoryType::Intro, {true, false, false}}, Case{StoryType::Outro1, {false, true, false}},
                        Case{StoryType::Outro2, {false, false, true}}}) {
    // Each story is shown over the one before without ending it, so ShowStory also has to hide the
    // previous container.
    Show(c.type);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<bool>{containers.intro->ActiveSelf(), containers.outro1->ActiveSelf(),
                                 containers.outro2->ActiveSelf()}),
              c.active)
        << static_cast<int>(c.type);
  }
}

TEST_F(StoryControllerTest, ANewStoryTakesANewCompletionAndItsOwnFirstSecond) {
  Show();
  Seconds(1.5);
  Tap();
  int firstEnds = ends;
  int secondEnds = 0;
  // The first story was already past its wait, so an ignored tap here shows that the wait starts
  // anew with each ShowStory.
  controller->ShowStory(StoryType::Outro1, [&secondEnds] { ++secondEnds; });
  Tap();
  EXPECT_EQ(secondEnds, 0) << "the second story's first second";
  Seconds(1.1);
  Tap();
  EXPECT_EQ(firstEnds, 1);
  EXPECT_EQ(ends, 1) << "the first completion is not run again";
  EXPECT_EQ(secondEnds, 1);
}

}  // namespace
}  // namespace game
