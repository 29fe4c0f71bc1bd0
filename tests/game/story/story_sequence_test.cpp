// The story files: the shipped sequences are whole (their length, panels, captions and pictures),
// and a broken file is refused naming the file, the element and the field.
#include "game/story/story_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/i18n/string_table_file.h"
#include "game/story/story_sequence_player.h"

namespace game {
namespace {

using ::testing::HasSubstr;

constexpr StoryType AllStories[] = {StoryType::Intro, StoryType::Outro1, StoryType::Outro2};

// The three shipped files are loaded from the content folder, so a content change alone can fail
// this test. The bounds are 4 to 6 panels and 15 to 25 seconds in total. The expectations don't
// stop the loop, so one run reports the faults of all three stories.
TEST(StorySequenceTest, EveryShippedStoryIsWholeAndTranslated) {
  engine::StringTableFile english =
      engine::StringTableFile::Load(std::string(SANDCAT_CONTENT_DIR) + "/strings/en.json", "en");
  const engine::StringTable& main = english.Tables["Main"];
  for (StoryType type : AllStories) {
    SCOPED_TRACE(StorySequence::FileName(type));
    StorySequence sequence = StorySequence::LoadFile(StorySequence::DefaultPath(type));
    EXPECT_GE(sequence.panels.size(), 4U);
    EXPECT_LE(sequence.panels.size(), 6U);
    EXPECT_GE(sequence.Duration(), 15.0F);
    EXPECT_LE(sequence.Duration(), 25.0F);
    for (const StoryPanel& panel : sequence.panels) {
      // A caption is a key in square brackets, and the table is keyed without them, so the first
      // and last characters are cut: "[A]" has size 3 and gives substr(1, 1), which is "A".
      std::string key = panel.caption.substr(1, panel.caption.size() - 2);
      EXPECT_TRUE(main.contains(key)) << key << " has no English text";
    }
    // Art names carry neither folder nor extension. Both are added here, so a name that differs
    // from its picture's file name shows up as a missing file.
    for (const std::string& art : sequence.ArtNames())
      EXPECT_TRUE(std::filesystem::exists(StorySequencePlayer::DefaultArtFolder() + "/" + art + ".png")) << art;
  }
}

TEST(StorySequenceTest, AMissingFileIsRefusedByItsPath) {
  try {
    StorySequence::LoadFile("/nonexistent/story/intro.json");
    // FAIL is reached only when the load returns normally. Its failure does not throw
    // std::runtime_error here, so the catch below cannot mistake it for the refusal.
    FAIL() << "a missing file was read";
  } catch (const std::runtime_error& ex) {
    EXPECT_THAT(ex.what(), HasSubstr("/nonexistent/story/intro.json"));
  }
}

// Four panels around one that the case breaks.
std::string WithPanel(const std::string& broken) {
  // The broken panel goes in third, so the messages, which count from 0, call it "panel 2". The
  // three good panels bring the count to 4, the fewest allowed, so the panel's own fault is what
  // gets reported and not the length of the list.
  std::string good = R"({"caption": "[A]", "backdrop": "star"})";
  return R"({"panels": [)" + good + "," + good + "," + broken + "," + good + "]}";
}

struct BrokenCase {
  std::string text;
  // Only a part of the expected message, matched as a substring, so a case can leave out the file
  // name or the end of a sentence.
  std::string message;
};

TEST(StorySequenceTest, ABrokenFileIsRefusedNamingTheFileAndTheField) {
  // Each text holds the one fault its message names, except the "music" case: its panel list is
  // empty too, and expecting the unknown field pins that this check comes before the count of
  // panels.
  const BrokenCase cases[] = {
      {"{\"panels\": [", "outro1.json: not valid JSON"},
      {R"({"panels": []})", "outro1.json: \"panels\" must list 4 to 6 panels"},
      {R"({"panels": [], "music": 1})", "outro1.json: unknown field \"music\""},
      {WithPanel(R"({"caption": "[A]"})"), "outro1.json: panel 2: \"backdrop\" is missing"},
      {WithPanel(R"({"caption": "A", "backdrop": "star"})"), "panel 2: \"caption\" must be a key of the string table"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "../secret"})"), "panel 2: \"backdrop\" must name a picture"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "duration": 60})"),
       "panel 2: \"duration\" must lie between"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "actors": [{"cat": true}]})"),
       "panel 2: actor 0: \"at\" is missing"},
      {WithPanel(
           R"({"caption": "[A]", "backdrop": "star", "actors": [{"cat": true, "at": [0, 0], "face": "Grumpy"}]})"),
       "panel 2: actor 0: \"face\" \"Grumpy\" must be Normal"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "actors": [{"art": "star", "at": [0], "to": [1, 1]}]})"),
       "panel 2: actor 0: \"at\" must be a pair of numbers"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "actors": [{"art": "star", "at": [0, 0], "delay": 1}]})"),
       "panel 2: actor 0: \"delay\", \"duration\" and \"ease\" belong to a move"},
      {WithPanel(
           R"({"caption": "[A]", "backdrop": "star", "actors": [{"art": "star", "at": [0, 0], "pop": 2, "vanish": 1}]})"),
       "panel 2: actor 0: \"vanish\" must come after \"pop\""},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "sand": [{"at": [0, 3], "type": "Static"}]})"),
       "panel 2: sand 0: \"type\" \"Static\" is not one the story knows"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "sand": [{"at": [0, 3], "start": 3, "stop": 1}]})"),
       "panel 2: sand 0: \"stop\" must lie between"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "blasts": [{"at": [0, 0], "time": 9}]})"),
       "panel 2: blast 0: \"time\" must lie between"},
      {WithPanel(R"({"caption": "[A]", "backdrop": "star", "camera": {"from": [40, 0]}})"),
       "panel 2: camera: \"from\" [40,0] lies too far"},
  };
  for (const BrokenCase& c : cases) {
    try {
      StorySequence::Parse(c.text, "outro1.json");
      // ADD_FAILURE doesn't leave the test, so the cases after a wrongly accepted one still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& ex) {
      EXPECT_THAT(ex.what(), HasSubstr(c.message)) << c.text;
    }
  }
}

TEST(StorySequenceTest, ALongStoryIsRefused) {
  // Four panels is an allowed count, but 4 x 8 = 32 seconds is longer than the 25 the shipped
  // stories keep to.
  std::string panel = R"({"duration": 8, "caption": "[A]", "backdrop": "star"})";
  std::string text = R"({"panels": [)" + panel + "," + panel + "," + panel + "," + panel + "]}";
  EXPECT_THROW(StorySequence::Parse(text, "intro.json"), std::runtime_error);
}

TEST(StorySequenceTest, TheDefaultsFillWhatAPanelLeavesOut) {
  // The raw string holds a line break, which JSON takes as plain white space. The panel lands at
  // index 2, between the good ones.
  StorySequence sequence = StorySequence::Parse(WithPanel(R"({"caption": "[B]", "backdrop": "moon",
      "actors": [{"cat": true, "at": [1, 2], "to": [3, 2]}], "sand": [{"at": [0, 3]}]})"),
                                                "intro.json");
  const StoryPanel& panel = sequence.panels[2];
  EXPECT_EQ(panel.duration, 4.0F);
  EXPECT_EQ(panel.actors[0].face, "Normal");
  // An assertion and not an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(panel.actors[0].move.has_value());
  // A move without a duration keeps 0 as the mark for "until the panel ends", whereas the sand's
  // stop below is filled in with the real time, here 4.
  EXPECT_EQ(panel.actors[0].move->duration, 0.0F) << "the rest of the panel";
  EXPECT_EQ(panel.sand[0].stop, panel.duration) << "a stream pours to the panel's end";
  // The panels use star, star, moon, star: each name is listed once, in order of first use, and
  // the cat adds none.
  EXPECT_EQ(sequence.ArtNames(), (std::vector<std::string>{"star", "moon"}));
}

}  // namespace
}  // namespace game
