/*
 * Checks loading the experience table from JSON: the values derived from a good file, and the
 * error raised for a bad one. Good tables give a per-task amount, a sum and a highest level equal
 * to the list's length. Bad ones must throw a runtime_error that names the file and the problem,
 * which is tested by rewriting one temporary file for each case.
 */
#include "game/level/progress/player_experience_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using progress_testing::TempFolder;
using progress_testing::WriteFile;
using ::testing::HasSubstr;

// Apart from the 500 per task, no shipped number is fixed here, so the table can be retuned as
// long as it keeps at least two levels. The sum is taken in 64 bits so that the check itself
// cannot overflow.
TEST(PlayerExperienceSettingsTest, TheShippedTableLoadsWithItsSumComputed) {
  PlayerExperienceSettings settings = PlayerExperienceSettings::Load(PlayerExperienceSettings::DefaultPath());
  EXPECT_EQ(settings.ExperiencePerTask(), 500);
  ASSERT_GE(settings.MaxLevel(), 2);
  int64_t sum = 0;
  for (int32_t entry : settings.ExperienceList()) sum += entry;
  EXPECT_EQ(settings.MaxExp(), sum);
}

// Equal neighbours, 200 and 200, are accepted; only a drop from one entry to the next is refused.
// The sum of 500 matches the default per-task value by coincidence.
TEST(PlayerExperienceSettingsTest, ExperiencePerTaskDefaultsTo500) {
  TempFolder folder("sandcat_experience");
  std::string path = folder.File("experience.json");
  WriteFile(path, R"({"ExperienceList": [100, 200, 200]})");
  PlayerExperienceSettings settings = PlayerExperienceSettings::Load(path);
  EXPECT_EQ(settings.ExperiencePerTask(), 500);
  EXPECT_EQ(settings.MaxExp(), 500);
  EXPECT_EQ(settings.MaxLevel(), 3);
}

TEST(PlayerExperienceSettingsTest, BrokenFilesAreRefusedNamingFileAndField) {
  TempFolder folder("sandcat_experience");
  std::string path = folder.File("experience.json");
  struct Case {
    const char* text;
    const char* problem;
  };
  // Entries are numbered from 0 in the messages. Two entries of 2000000000 are each in range, but
  // their sum of 4000000000 is not. MaxExp is computed from the list, so giving it in the file
  // counts as an unknown field.
  const Case cases[] = {
      {"{\"ExperienceList\": [1000,", "not valid JSON"},
      {"[1000, 2000]", "must hold an object"},
      {R"({"ExperiencePerTask": 500})", "\"ExperienceList\" is missing"},
      {R"({"ExperienceList": []})", "\"ExperienceList\" must be a non-empty array"},
      {R"({"ExperienceList": {"a": 1}})", "\"ExperienceList\" must be a non-empty array"},
      {R"({"ExperienceList": [1000, "1500"]})", "\"ExperienceList\" entry 1 must be a whole number"},
      {R"({"ExperienceList": [1000, 1500.5]})", "\"ExperienceList\" entry 1 must be a whole number"},
      {R"({"ExperienceList": [0, 1500]})", "\"ExperienceList\" entry 0 must be a whole number from 1"},
      {R"({"ExperienceList": [-5]})", "\"ExperienceList\" entry 0 must be a whole number from 1"},
      {R"({"ExperienceList": [3000000000]})", "\"ExperienceList\" entry 0 must be a whole number from 1 to 2147483647"},
      {R"({"ExperienceList": [1000, 2000, 1500]})", "\"ExperienceList\" entry 2 (1500) is smaller than the entry"},
      {R"({"ExperienceList": [2000000000, 2000000000]})", "\"ExperienceList\" adds up to more than 2147483647"},
      {R"({"ExperienceList": [1000], "ExperiencePerTask": 0})", "\"ExperiencePerTask\" must be a whole number"},
      {R"({"ExperienceList": [1000], "ExperiencePerTask": "500"})", "\"ExperiencePerTask\" must be a whole number"},
      {R"({"ExperienceList": [1000], "ExperiencePerTasks": 500})", "unknown field \"ExperiencePerTasks\""},
      {R"({"ExperienceList": [1000], "MaxExp": 1000})", "unknown field \"MaxExp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(path, c.text);
    try {
      PlayerExperienceSettings::Load(path);
      // Reached only when Load did not throw, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& ex) {
      // A substring match, because several expected texts are only the beginning of the full
      // message.
      EXPECT_THAT(ex.what(), HasSubstr(path + ": " + c.problem));
    }
  }
  // The inner handler checks the message and throws again, so that EXPECT_THROW can still check
  // the exception's type.
  EXPECT_THROW(
      {
        try {
          PlayerExperienceSettings::Load(folder.File("absent.json"));
        } catch (const std::runtime_error& ex) {
          EXPECT_THAT(ex.what(), HasSubstr("absent.json: cannot open file"));
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace game
