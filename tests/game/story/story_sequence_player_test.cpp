// A story screen built from story files the test writes: panels play in turn with their camera pan
// and grains, the end signal comes once, and a broken file or picture ends the story at once with
// an error naming it.
#include "game/story/story_sequence_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/json/json_file.h"
#include "engine/render/sprite.h"
#include "engine/render/camera.h"
#include "game/sand/grain_census.h"
#include "game/story/story_controller.h"
#include "game/story/story_screen_builder.h"
#include "tests/game/log_lines.h"
#include "tests/game/sand/sand_test_world.h"
#include "tests/game/story/story_test_support.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Four one-second panels; the camera pans from x 1 to x 2 in each.
std::string PanningSequence(const std::string& backdrop = "star", const std::string& sand = "") {
  // The sand text is pasted in right after the actors list, so it must be empty or begin with a
  // comma to keep the JSON valid.
  std::string panel = R"({"duration": 1.0, "caption": "[STORY_INTRO_1]", "backdrop": ")" + backdrop +
                      R"(", "camera": {"from": [1, 0], "to": [2, 0]},
                      "actors": [{"cat": true, "at": [0, 0], "to": [1, 0]}, {"art": "star", "at": [0, 1], "pop": 0.2}])" +
                      sand + "}";
  return R"({"panels": [)" + panel + "," + panel + "," + panel + "," + panel + "]}";
}

// Plays stories from a temporary folder against a real camera and a 64 by 64 sand world. A test
// writes its files, then calls Build and then Show.
struct StoryPlayerTest : story_testing::StoryScene {
  progress_testing::TempFolder folder{"story_player"};
  testing::TestWorld sand{64, 64};
  engine::Camera* camera = nullptr;
  engine::GameObject* root = nullptr;
  StoryController* controller = nullptr;
  int ends = 0;

  void SetUp() override {
    engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    // Camera and sand world are bound here, before Build instantiates the story that needs them.
    container.BindInstance(*camera, "MainCamera");
    container.BindInstance(sand.world);
  }
  // Loads the screen from the test's folder and puts it into the scene hidden. The controller is
  // looked up while the story is still held here, because the last step gives up ownership.
  void Build(const std::string& artFolder = StoryScreenBuilder::DefaultArtFolder()) {
    auto story = StoryScreenBuilder::Build(folder.path.string(), artFolder);
    controller = &StoryScreenBuilder::Controller(*story);
    story->SetActive(false);
    root = &container.Instantiate(std::move(story), scene);
  }
  void Show(StoryType type = StoryType::Intro) {
    // The screen is made active before the story is asked for, since Build left it hidden.
    root->SetActive(true);
    controller->ShowStory(type, [this] { ++ends; });
  }
  StorySequencePlayer& Player(const char* name) { return *root->FindChild(name)->GetComponent<StorySequencePlayer>(); }
};

TEST_F(StoryPlayerTest, PanelsPlayInTurnAndTheStoryEndsByItselfOnce) {
  story_testing::WriteFile(folder.path / "intro.json", PanningSequence());
  Build();
  Show();
  StorySequencePlayer& player = Player("Intro");
  Seconds(0.5);
  EXPECT_EQ(player.CurrentPanel(), 0);
  EXPECT_GT(camera->transform().Position().x, 1.0F) << "the camera pans";
  EXPECT_LT(camera->transform().Position().x, 2.0F);
  // This is 1.5 seconds in, the middle of the second panel. The next wait leads to 3.5 seconds,
  // still in the fourth panel, and the one after it to 4.1, just past the end.
  Seconds(1.0);
  EXPECT_EQ(player.CurrentPanel(), 1);
  Seconds(2.0);
  EXPECT_EQ(ends, 0);
  Seconds(0.6);
  EXPECT_EQ(ends, 1) << "four panels of a second";
  Seconds(2.0);
  EXPECT_EQ(ends, 1);
  // By now the pan has left the camera near x 2, so a return to 0 is a real change. The camera was
  // created at the origin.
  root->SetActive(false);
  EXPECT_EQ(camera->transform().Position().x, 0.0F) << "the camera goes back where it was";
  EXPECT_EQ(camera->transform().Position().y, 0.0F);
}

TEST_F(StoryPlayerTest, ShowingAStoryAgainStartsItOver) {
  story_testing::WriteFile(folder.path / "outro1.json", PanningSequence());
  Build();
  Show(StoryType::Outro1);
  // Stops in the third panel, so a story that carried on from there would not be at panel 0 below.
  Seconds(2.5);
  root->SetActive(false);
  // Gives the hidden screen a frame to drop its old panels before the story is shown again.
  Frames(1);
  Show(StoryType::Outro1);
  Seconds(0.3);
  EXPECT_EQ(Player("Outro1").CurrentPanel(), 0);
  // One set of panels makes four children; a leftover set would make eight.
  EXPECT_EQ(root->FindChild("Outro1")->ChildCount(), 4U) << "the last showing's panels are gone";
}

TEST_F(StoryPlayerTest, APanelPoursItsGrainsIntoTheSandWorld) {
  std::string stream =
      R"(, "sand": [{"at": [1.6, 3.0], "width": 0.5, "type": "Water", "start": 0.1, "grainsPerFrame": 4}])";
  story_testing::WriteFile(folder.path / "intro.json", PanningSequence("star", stream));
  Build();
  Show();
  // At 30 frames a second two frames are about 0.07 seconds, short of the stream's start at 0.1.
  // The ten frames that follow lead to 0.4 seconds.
  Frames(2);
  EXPECT_EQ(GrainCensus::Take(sand.world).Total(), 0) << "nothing before the stream starts";
  Frames(10);
  GrainCensus census = GrainCensus::Take(sand.world);
  EXPECT_GT(census.Of(GrainType::Water), 0);
  // The total equals the water count, so the stream poured no other type of grain.
  EXPECT_EQ(census.Total(), census.Of(GrainType::Water));
}

TEST_F(StoryPlayerTest, APanelsBlastBlowsItsGrainsAway) {
  std::string sandAndBlast = R"(, "sand": [{"at": [1.6, 1.0], "width": 1.0, "start": 0.0, "stop": 0.5,
      "grainsPerFrame": 10}], "blasts": [{"at": [1.6, 1.0], "time": 0.8, "radius": 3.0}])";
  story_testing::WriteFile(folder.path / "intro.json", PanningSequence("star", sandAndBlast));
  Build();
  Show();
  // The world is not ticked here: the grains stay in the stream's row, one to a cell.
  Seconds(0.75);
  // Counted between the end of the stream at 0.5 seconds and the blast at 0.8, so the number no
  // longer grows.
  int poured = GrainCensus::Take(sand.world).Total();
  // Too few grains would make the comparison by half below say little.
  ASSERT_GE(poured, 15);
  // Two frames lead from 0.75 to about 0.82 seconds, just past the blast.
  Frames(2);
  EXPECT_LT(GrainCensus::Take(sand.world).Total(), poured / 2);
}

// The flow prepares a story before the old screen fades: its pictures are measured then and
// decoded by the fade's queue, so the frame that opens the story decodes none of them.
TEST_F(StoryPlayerTest, APreparedStoryLeavesItsPicturesToTheQueueAndOpensWithoutDecoding) {
  std::filesystem::create_directories(folder.path / "art");
  std::string artFolder = StoryScreenBuilder::DefaultArtFolder();
  // The same picture is copied under two names, so the story refers to two files and the queue
  // should hold two entries.
  for (const char* name : {"star", "backdrop"})
    std::filesystem::copy_file(artFolder + "/star.png", folder.path / "art" / (std::string(name) + ".png"));
  story_testing::WriteFile(folder.path / "intro.json", PanningSequence("backdrop"));
  Build((folder.path / "art").string());
  // Empties the queue first, so the counts below belong to this story alone.
  engine::Sprite::DecodePending(INT64_MAX);
  controller->PrepareStory(StoryType::Intro);
  // The star appears in all four panels but is queued once.
  EXPECT_EQ(engine::Sprite::PendingCount(), 2) << "the backdrop and the star, measured only";
  EXPECT_EQ(engine::Sprite::DecodePending(INT64_MAX), 2);
  // Listening starts only after the decoding, so the empty log speaks for the opening alone.
  testing::LogLines log;
  Show();
  Frames(1);
  EXPECT_EQ(root->FindChild("Intro")->ChildCount(), 4U);
  EXPECT_EQ(engine::Sprite::PendingCount(), 0);
  EXPECT_EQ(Player("Intro").CurrentPanel(), 0);
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

// A picture whose header reads well but whose pixels do not is found out when it is decoded,
// after the story was prepared: the story is not begun either.
TEST_F(StoryPlayerTest, APictureThatBreaksOffAfterItsHeaderEndsTheStoryAtOnce) {
  std::filesystem::create_directories(folder.path / "art");
  std::string artFolder = StoryScreenBuilder::DefaultArtFolder();
  std::filesystem::copy_file(artFolder + "/star.png", folder.path / "art" / "star.png");
  std::string bytes;
  ASSERT_EQ(engine::ReadFileText(artFolder + "/star.png", bytes), engine::FileReadStatus::Read);
  // A PNG's signature and header chunk take up the first 33 bytes, so 60 bytes leave the size
  // readable but break off before the picture is complete.
  story_testing::WriteFile(folder.path / "art" / "cut.png", bytes.substr(0, 60));
  story_testing::WriteFile(folder.path / "intro.json", PanningSequence("cut"));
  Build((folder.path / "art").string());
  testing::LogLines log;
  // Preparing only measures the picture, so the damage has to come to light in Show.
  controller->PrepareStory(StoryType::Intro);
  Show();
  Frames(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(root->FindChild("Intro")->ChildCount(), 0U) << "no panel was shown";
  // The log must name both the damaged picture and the story that was given up because of it.
  EXPECT_THAT(log.lines, Contains(HasSubstr("cut.png")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("Story intro.json not shown")));
}

// One way for a story to be unusable, and the file name its error has to mention.
struct BrokenStoryCase {
  const char* name;
  std::string introText;
  std::string missingArt;  // a picture to leave out, or a broken one to write
  bool brokenPicture;
  std::string named;
};

TEST_F(StoryPlayerTest, ABrokenStoryEndsAtOnceWithAnErrorNamingTheFile) {
  const BrokenStoryCase cases[] = {
      {"missing picture", PanningSequence("story_no_such_picture"), "", false, "story_no_such_picture.png"},
      {"broken picture", PanningSequence("broken"), "broken", true, "broken.png"},
      {"broken file", R"({"panels": [)", "", false, "intro.json"},
      {"missing file", "", "", false, "intro.json"},
  };
  for (const BrokenStoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping the folder keeps an earlier case's intro.json from being read in the missing file
    // case.
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path / "art");
    // Empty text stands for a file that is not there at all.
    if (!c.introText.empty()) story_testing::WriteFile(folder.path / "intro.json", c.introText);
    std::string artFolder = StoryScreenBuilder::DefaultArtFolder();
    if (c.brokenPicture) {
      // The star is supplied as well, so the broken picture is the only one that can fail.
      std::filesystem::copy_file(artFolder + "/star.png", folder.path / "art" / "star.png");
      story_testing::WriteFile(folder.path / "art" / (c.missingArt + ".png"), "not a picture");
      artFolder = (folder.path / "art").string();
    }
    testing::LogLines log;
    // The count belongs to the fixture and would otherwise carry over from the case before.
    ends = 0;
    Build(artFolder);
    Show();
    Frames(2);
    EXPECT_EQ(ends, 1) << "the game goes on to where the story would have led";
    EXPECT_EQ(root->FindChild("Intro")->ChildCount(), 0U) << "no panel was shown";
    bool named = false;
    // One matching line anywhere in the log is enough, but it must be an error and name the file
    // itself.
    for (const std::string& line : log.lines)
      named = named || (line.rfind("error: ", 0) == 0 && line.find(c.named) != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(log.lines);
    // Waits past the first second, so the tap is ignored because the story is over and not because
    // it came too early.
    Seconds(1.5);
    Tap();
    EXPECT_EQ(ends, 1);
    root->SetActive(false);
    // Removes this case's screen, with a frame for it to go, so the next Build starts without an
    // old story in the scene.
    scene.Destroy(*root);
    Frames(1);
  }
}

}  // namespace
}  // namespace game
