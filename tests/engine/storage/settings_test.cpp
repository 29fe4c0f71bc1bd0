/*
 * Checks that typed settings survive the trip through a JSON file, and that a damaged,
 * half-written or blocked file costs as little as possible. A Settings object reads its folder
 * when constructed, setters change only its memory, and Save writes the file, so most tests build
 * a second object on the same folder to see what arrived. The fixture gives each test its own
 * folder and gathers the error lines, which lets a test check the files left behind as well as the
 * wording and number of reports. Those lines pile up until cleared, so a test clears them before
 * it expects a silent reload.
 */
#include "engine/storage/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Binary mode keeps each byte as it is, which the comparisons with damaged contents need. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file, and closes it on return, so a Settings built next sees all of the text.
// The folder has to exist already.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A fresh folder per test, and the error lines logged while it runs.
struct SettingsTest : ::testing::Test {
  fs::path folder;
  fs::path file;
  std::vector<std::string> errors;
  int listener = 0;

  void SetUp() override {
    // Static because every test gets a new fixture object; a plain member would start from 0 each
    // time.
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("sandcat-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + info->name());
    // A process id can come round again, so a folder left by an earlier run is emptied first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "settings.json";
    Log::SetQuiet(true);
    // The listener captures this, so it has to be removed in TearDown, before the fixture and its
    // errors are gone.
    listener = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }

  void TearDown() override {
    Log::RemoveListener(listener);
    Log::SetQuiet(false);
    // With an error code remove_all does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  std::string Folder() const { return folder.string(); }
};

// Compares floats by their bits, since == calls 0.0 and -0.0 equal and a NaN unequal to itself.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST_F(SettingsTest, EveryTypeRoundTripsThroughTheFileExactly) {
  const std::vector<int> ints = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Includes the infinities and NaN, which JSON numbers cannot express, and both ends of the
  // positive range.
  const std::vector<float> floats = {0.4F,
                                     -0.0F,
                                     3.14159265F,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<std::string> strings = {"", "pl", "żółw, кот, 猫 😺", "quote \" backslash \\ newline \n tab \t"};
  {
    // The block ends the writing object, so what is read below can only have come from the file.
    Settings settings(Folder());
    for (size_t i = 0; i < ints.size(); ++i) settings.SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) settings.SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) settings.SetString("string" + std::to_string(i), strings[i]);
    settings.SetInt("ключ 🔑", 5);
    ASSERT_TRUE(settings.Save());
  }
  Settings loaded(Folder());
  // The defaults 99, 99.0F and "missing" are not among the stored values, so a lost key cannot
  // pass for a saved one.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(loaded.GetInt("int" + std::to_string(i), 99), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(Bits(loaded.GetFloat("float" + std::to_string(i), 99.0F)), Bits(floats[i])) << "float " << floats[i];
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(loaded.GetString("string" + std::to_string(i), "missing"), strings[i]);
  EXPECT_EQ(loaded.GetInt("ключ 🔑"), 5);
  EXPECT_EQ(loaded.GetInt("float0", -5), -5) << "the type survives the file";
  EXPECT_TRUE(errors.empty());

  // Reads the file without Settings to pin its layout. A round trip alone would still pass if the
  // writer and the reader changed together.
  auto json = nlohmann::json::parse(ReadText(file));
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["values"]["int1"], (nlohmann::json{{"type", "int"}, {"value", -1}}));
  EXPECT_EQ(json["values"]["float0"]["type"], "float");
}

TEST_F(SettingsTest, KeyOfAnotherTypeReadsAsTheDefault) {
  Settings settings(Folder());
  settings.SetInt("MusicVolume", 3);
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0.5F), 0.5F);
  EXPECT_EQ(settings.GetString("MusicVolume", "none"), "none");
  EXPECT_EQ(settings.GetInt("Missing"), 0);
  // HasKey does not look at the type: the key counts as present although two getters have just
  // returned their defaults for it.
  EXPECT_TRUE(settings.HasKey("MusicVolume"));
  settings.SetFloat("MusicVolume", 0.25F);  // replacing changes the type
  EXPECT_EQ(settings.GetInt("MusicVolume", -1), -1);
  EXPECT_EQ(settings.GetFloat("MusicVolume"), 0.25F);
}

TEST_F(SettingsTest, ChangesReachTheFileOnlyOnSaveAndTheFolderIsCreated) {
  // Neither level exists yet, so the first Settings also shows that a missing folder simply reads
  // as having no values.
  fs::path nested = folder / "prefs" / "sandcat";
  Settings settings(nested.string());
  settings.SetInt("IntroScreenDisplayed", 1);
  // A separate object reads the folder while the change is still in memory only, so it gets the
  // default 0.
  EXPECT_EQ(Settings(nested.string()).GetInt("IntroScreenDisplayed"), 0);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(Settings(nested.string()).GetInt("IntroScreenDisplayed"), 1);
}

TEST_F(SettingsTest, DeletionsPersistAfterSave) {
  {
    Settings settings(Folder());
    settings.SetInt("0_1", 1);
    settings.SetInt("0_2", 1);
    settings.SetString("LanguageId", "de");
    ASSERT_TRUE(settings.Save());
  }
  {
    Settings settings(Folder());
    settings.DeleteKey("0_1");
    // Deleting a key that is not there does nothing, and the Save after it still succeeds.
    settings.DeleteKey("never there");
    ASSERT_TRUE(settings.Save());
  }
  {
    Settings settings(Folder());
    EXPECT_FALSE(settings.HasKey("0_1"));
    EXPECT_TRUE(settings.HasKey("0_2"));
    // DeleteAll empties the values in memory at once; the file follows with Save, which the last
    // object confirms.
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("LanguageId"));
    ASSERT_TRUE(settings.Save());
  }
  Settings settings(Folder());
  EXPECT_FALSE(settings.HasKey("0_2"));
  EXPECT_FALSE(settings.HasKey("LanguageId"));
}

TEST_F(SettingsTest, SaveWithoutChangesLeavesTheFileAlone) {
  Settings settings(Folder());
  settings.SetFloat("SoundVolume", 1.0F);
  settings.SetFloat("Zero", 0.0F);
  ASSERT_TRUE(settings.Save());
  // Changes the file behind the object's back. The object does not read it again, so the marker
  // lasts exactly as long as Save writes nothing.
  WriteText(file, "marker");
  // Setting the value a key already has does not count as a change.
  settings.SetFloat("SoundVolume", 1.0F);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(ReadText(file), "marker");
  settings.SetFloat("Zero", -0.0F);  // equal as numbers, but another value
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(Bits(Settings(Folder()).GetFloat("Zero", 1.0F)), Bits(-0.0F));
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsThePreviousSave) {
  {
    Settings settings(Folder());
    settings.SetInt("0_3", 1);
    ASSERT_TRUE(settings.Save());
  }
  // What a process that died while writing would leave: a temporary file cut off inside an entry,
  // beside a whole settings.json.
  WriteText(folder / "settings.json.tmp", R"({"version":1,"values":{"0_3":{"type":"int","value)");
  Settings settings(Folder());
  EXPECT_EQ(settings.GetInt("0_3"), 1);
  // Loading removes the leftover and logs nothing, since the real file was never touched.
  EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, CorruptFileIsSetAsideLoggedAndReplacedOnSave) {
  struct Case {
    std::string contents;
    std::string problem;
  };
  // From text that does not parse, through a wrong outline, to a number that fits the grammar but
  // not the reader: 4e964 is far beyond the range of a double.
  const std::vector<Case> cases = {
      {R"({"version":1,"values":{"a":)", "parse error at byte"},
      {"", "parse error at byte"},
      {"[1, 2]", "the top level is not an object"},
      {R"({"values":{}})", "\"version\" is missing"},
      {R"({"version":"1","values":{}})", "\"version\" is missing or not an integer"},
      {R"({"version":2,"values":{}})", "unsupported version 2"},
      {R"({"version":1,"values":[]})", "\"values\" is missing or not an object"},
      {R"({"version":1,"values":{"a":{"type":"float","value":4e964}}})", "unreadable JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    // Starts each case with an empty folder. A settings.json.corrupt left by the case before would
    // send this one to settings.json.corrupt.1.
    fs::remove_all(folder);
    fs::create_directories(folder);
    errors.clear();
    WriteText(file, c.contents);

    Settings settings(Folder());
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), c.contents) << "the bad file is kept as it was";
    // One line has to carry everything: which file, what is wrong with it, where it went, and that
    // defaults are used.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(errors[0], AllOf(HasSubstr(file.string() + " is corrupt"), HasSubstr(c.problem),
                                 HasSubstr("moved to " + file.string() + ".corrupt"), HasSubstr("defaults")));

    ASSERT_TRUE(settings.Save()) << "a Save with no new values still replaces the bad file";
    errors.clear();
    // A silent reload proves that Save wrote a good file, while the bad one stays beside it.
    Settings reloaded(Folder());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fs::exists(folder / "settings.json.corrupt"));
  }
}

TEST_F(SettingsTest, ADamagedFileKeepsEveryEntryStillReadableAndACopy) {
  {
    Settings settings(Folder());
    for (int level = 0; level < 5; ++level) settings.SetInt("0_" + std::to_string(level), 2);
    settings.SetString("LanguageId", "de");
    ASSERT_TRUE(settings.Save());
  }
  std::string damaged = ReadText(file);
  // find gives the position of the 0, so + 3 is the closing quote and + 4 the colon. This relies
  // on the writer putting no space between them.
  damaged[damaged.find("0_2") + 4] = '\xFF';  // the colon after the key
  WriteText(file, damaged);

  Settings settings(Folder());
  // Six entries were saved and one is broken, which leaves the five that the error line reports.
  for (const char* key : {"0_0", "0_1", "0_3", "0_4"}) EXPECT_EQ(settings.GetInt(key), 2) << key;
  EXPECT_FALSE(settings.HasKey("0_2"));
  EXPECT_EQ(settings.GetString("LanguageId"), "de");
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), damaged);
  ASSERT_EQ(errors.size(), 1U);
  // The wording differs from a file with nothing to recover: here it is "copied", there it is
  // "moved".
  EXPECT_THAT(errors[0], AllOf(HasSubstr(file.string() + " is corrupt"), HasSubstr("parse error at byte"),
                               HasSubstr("5 entries could still be read"),
                               HasSubstr("copied to " + file.string() + ".corrupt")));

  ASSERT_TRUE(settings.Save()) << "the recovered values replace the damaged file";
  errors.clear();
  Settings reloaded(Folder());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(reloaded.GetInt("0_4"), 2);
}

TEST_F(SettingsTest, AnEarlierSetAsideFileIsNotOverwritten) {
  WriteText(file, "first bad");
  // A whole round in one line: the constructor sets the bad file aside and Save writes a new one,
  // which the next line damages again.
  Settings(Folder()).Save();
  WriteText(file, "second bad");
  Settings second(Folder());
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), "first bad");
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt.1"), "second bad");
  // The errors are not cleared between the two loads, so there is one for each.
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_THAT(errors[1], HasSubstr("settings.json.corrupt.1"));
}

TEST_F(SettingsTest, WrongTypedEntriesAreDroppedAndTheRestKept) {
  // The file parses as JSON, so each entry is judged by itself. 4294967296 is 2^32, too large for
  // an int, and 1.5 is refused for an int rather than rounded.
  const std::string contents = R"({"version": 1, "values": {
      "LanguageId": {"type": "string", "value": "fr"},
      "0_1": {"type": "int", "value": 1},
      "MusicVolume": {"type": "float", "value": 1},
      "0_2": {"type": "int", "value": "one"},
      "0_3": {"type": "int", "value": 1.5},
      "0_4": {"type": "int", "value": 4294967296},
      "SoundVolume": {"type": "float", "value": "loud"},
      "Rate": {"type": "bool", "value": true},
      "Bare": 5,
      "NoValue": {"type": "string"}}})";
  WriteText(file, contents);
  Settings settings(Folder());
  EXPECT_EQ(settings.GetString("LanguageId"), "fr");
  EXPECT_EQ(settings.GetInt("0_1"), 1);
  EXPECT_EQ(settings.GetFloat("MusicVolume"), 1.0F) << "an integer is a fine float";
  for (const char* bad : {"0_2", "0_3", "0_4", "SoundVolume", "Rate", "Bare", "NoValue"})
    EXPECT_FALSE(settings.HasKey(bad)) << bad;

  // All seven dropped entries are named in a single line, not one line each.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_THAT(errors[0], AllOf(HasSubstr(file.string()), HasSubstr("\"0_2\""), HasSubstr("\"0_3\""),
                               HasSubstr("\"0_4\""), HasSubstr("\"SoundVolume\""), HasSubstr("unknown type \"bool\""),
                               HasSubstr("\"Bare\""), HasSubstr("\"NoValue\"")));
  EXPECT_THAT(errors[0], ::testing::Not(HasSubstr("\"LanguageId\"")));
  // Even though the file could be parsed, a full copy is kept, because the next Save writes only
  // the entries that were accepted.
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), contents) << "the dropped entries are not lost";

  ASSERT_TRUE(settings.Save());
  errors.clear();
  Settings reloaded(Folder());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(reloaded.GetString("LanguageId"), "fr");
}

TEST_F(SettingsTest, FailingSaveReportsFalseAndKeepsTheOldFile) {
  {
    Settings settings(Folder());
    settings.SetInt("0_1", 1);
    ASSERT_TRUE(settings.Save());
  }
  const std::string saved = ReadText(file);
  // Built before the directory below is made, because loading itself clears away a leftover
  // settings.json.tmp.
  Settings settings(Folder());
  settings.SetInt("0_1", 0);
  // A directory where the temporary file must go makes the write fail.
  fs::create_directories(folder / "settings.json.tmp" / "blocker");
  EXPECT_FALSE(settings.Save());
  // The new text goes to the temporary file first, so a failure there leaves the previous save
  // byte for byte.
  EXPECT_EQ(ReadText(file), saved);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_THAT(errors[0], AllOf(HasSubstr("Cannot save settings to " + file.string()), HasSubstr("settings.json.tmp")));

  fs::remove_all(folder / "settings.json.tmp");
  EXPECT_TRUE(settings.Save()) << "the change is still pending";
  // The default -1 tells the saved 0 from a missing key.
  EXPECT_EQ(Settings(Folder()).GetInt("0_1", -1), 0);
}

TEST_F(SettingsTest, SaveIntoAFolderThatCannotExistFails) {
  // A plain file in the middle of the path, so the folders below it cannot be created.
  WriteText(folder / "not-a-folder", "x");
  Settings settings((folder / "not-a-folder" / "prefs").string());
  settings.SetInt("a", 1);
  EXPECT_FALSE(settings.Save());
  // The count covers the constructor too: it logs nothing about the folder it cannot read, and
  // only Save reports.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_THAT(errors[0], HasSubstr((folder / "not-a-folder" / "prefs" / "settings.json").string()));
}

TEST_F(SettingsTest, InvalidUtf8IsSavedRatherThanFailingTheSave) {
  Settings settings(Folder());
  settings.SetString("Name", std::string("bad \xff byte"));
  settings.SetInt("0_1", 1);
  EXPECT_TRUE(settings.Save());
  Settings reloaded(Folder());
  // The one bad byte comes back as the three bytes EF BF BD, the UTF-8 form of the replacement
  // character U+FFFD; the text around it and the other entry are unchanged.
  EXPECT_EQ(reloaded.GetString("Name"), "bad \xef\xbf\xbd byte");
  EXPECT_EQ(reloaded.GetInt("0_1"), 1);
}

}  // namespace
}  // namespace engine
