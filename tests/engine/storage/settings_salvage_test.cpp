// What a damaged settings file still gives up: a file as the game writes it, with one byte broken
// at every position in every way that matters, loses at most the one entry the byte sits in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/settings_format.h"

namespace engine {
namespace {

const SettingValues Stored = {
    {"LanguageId", std::string("de")}, {"0_0", 2},        {"0_1", 2},           {"0_2", 1},
    {"MusicVolume", 0.5F},             {"Experience", 4500}, {"Name", std::string("a \"b\" {c}")},
};

// The entries of Stored that came back with their own value.
size_t Intact(const SettingValues& values) {
  size_t intact = 0;
  for (const auto& [key, value] : Stored) {
    auto found = values.find(key);
    if (found != values.end() && found->second == value) ++intact;
  }
  return intact;
}

TEST(SettingsSalvageTest, OneBadByteAnywhereCostsAtMostOneEntry) {
  const std::string text = FormatSettings(Stored);
  // A digit replaced by a space or lost still leaves a number, as in any file, so the check is on
  // how many entries come back whole.
  auto check = [](const std::string& damaged) {
    SettingValues values;
    try {
      values = ParseSettings(damaged).values;
    } catch (const SettingsFormatError&) {
      values = SalvageSettings(damaged).values;
    }
    EXPECT_GE(Intact(values), Stored.size() - 1);
  };
  for (size_t at = 0; at < text.size(); ++at) {
    // A stray byte that is not UTF-8, the structural characters and a line break.
    for (const char bad : {'\xFF', '"', '{', '}', ':', ',', '\\', '\n', '\0'}) {
      std::string damaged = text;
      damaged[at] = bad;
      SCOPED_TRACE(testing::Message() << "byte " << at << " replaced by " << int(bad));
      check(damaged);
    }
    std::string shorter = text;
    shorter.erase(at, 1);
    SCOPED_TRACE(testing::Message() << "byte " << at << " lost");
    check(shorter);
  }
}

TEST(SettingsSalvageTest, EveryLayoutOfEntriesIsFoundAndBadOnesAreNamed) {
  ParsedSettings salvaged = SalvageSettings(
      R"({"version": 1, "values": {"a": {"type": "int", "value": 3}, "b": {"value": "x", "type": "string"},)"
      "\n\"c\":{\"type\":\"float\",\"value\":1.5}  \"d\": {\"type\": \"int\", \"value\": \"three\"},"
      " \"a\": {\"type\": \"int\", \"value\": 4}, \"e\": {\"type\": \"int\", \"val");
  EXPECT_EQ(salvaged.values, (SettingValues{{"a", 4}, {"b", std::string("x")}, {"c", 1.5F}}))
      << "a key found twice keeps its last value, as a parse would";
  EXPECT_THAT(salvaged.rejected, testing::ElementsAre(testing::HasSubstr("\"d\"")));
}

TEST(SettingsSalvageTest, TextWithNoEntriesGivesNothing) {
  for (const char* text : {"", "\"", "{\"a\": {", "{\"version\": 1, \"values\": {}", "\"\\", "\"a\":{\"\"}"}) {
    SCOPED_TRACE(text);
    ParsedSettings salvaged = SalvageSettings(text);
    EXPECT_TRUE(salvaged.values.empty());
  }
}

}  // namespace
}  // namespace engine
