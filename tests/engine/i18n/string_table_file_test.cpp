/*
 * Checks how the text of one locale file becomes tables plus a list of problem lines. Faults come
 * in two grades: one that spoils the whole file leaves no tables and exactly one problem, while a
 * bad table, entry or field costs only itself and adds a line of its own. Parse works on text in
 * memory and Load reads from disk; both report through Problems.
 */
#include "engine/i18n/string_table_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Parse takes its text as an argument, so no such file has to exist. The path is there to be found
// again in the problem lines.
const std::string kPath = "strings/de.json";

// Fixes the expected locale as "de", so a text has to declare "locale": "de" to be accepted.
StringTableFile Parse(const std::string& text) { return StringTableFile::Parse(text, kPath, "de"); }

TEST(StringTableFileTest, ReadsEveryTableAndKeepsUtf8AsWritten) {
  StringTableFile file = Parse(R"({"locale": "de", "tables": {
      "Main": {"UNDO": "Rückgängig", "LEVEL": "Level"},
      "Other": {"HI": "Grüß dich"}}})");
  EXPECT_THAT(file.Problems, IsEmpty());
  EXPECT_THAT(file.Tables["Main"], UnorderedElementsAre(Pair("UNDO", "Rückgängig"), Pair("LEVEL", "Level")));
  EXPECT_THAT(file.Tables["Other"], ElementsAre(Pair("HI", "Grüß dich")));
}

// problem is only a part of the expected line, so the wording around it is free to change.
struct UnusableCase {
  const char* name;
  std::string text;
  const char* problem;
};

// The whole file is refused: no tables, one line naming the file and saying what is wrong.
TEST(StringTableFileTest, UnusableFileGivesNoTablesAndNamesTheProblem) {
  // The UTF-8 row needs an ordinary string for its escapes: C3 opens a two-byte character, but 28
  // is a plain "(" and cannot continue it. In the number row, 1e999 lies far above the largest
  // double, about 1.8e308.
  const std::vector<UnusableCase> cases = {
      {"syntax", R"({"locale": "de", "tables": {"Main": {"A": "x",}}})", "not valid JSON"},
      {"truncated", R"({"locale": "de", "tables": {"Main": {"A": "x")", "not valid JSON"},
      {"bad UTF-8", "{\"locale\": \"de\", \"tables\": {\"Main\": {\"A\": \"\xC3\x28\"}}}", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"a number beyond any double", R"({"locale": "de", "tables": {"Main": {"A": 1e999}}})", "number overflow"},
      {"array", R"([{"locale": "de"}])", "top level must be an object"},
      {"no locale", R"({"tables": {"Main": {"A": "x"}}})", "\"locale\" must be"},
      {"locale not a string", R"({"locale": 7, "tables": {}})", "\"locale\" must be"},
      {"other locale", R"({"locale": "fr", "tables": {"Main": {"A": "x"}}})",
       "\"locale\" is \"fr\" but the file belongs to \"de\""},
      {"no tables", R"({"locale": "de"})", "\"tables\" must be an object"},
      {"tables an array", R"({"locale": "de", "tables": [{"A": "x"}]})", "\"tables\" must be an object"},
  };
  for (const auto& c : cases) {
    StringTableFile file = Parse(c.text);
    EXPECT_THAT(file.Tables, IsEmpty()) << c.name;
    // An assertion, because the next line indexes the first problem.
    ASSERT_EQ(file.Problems.size(), 1U) << c.name;
    EXPECT_THAT(file.Problems[0], AllOf(HasSubstr(kPath), HasSubstr(c.problem))) << c.name;
  }
}

// A bad table or entry is left out; everything else in the file still counts.
TEST(StringTableFileTest, BadEntriesAreLeftOutAndTheRestKept) {
  // Seven faults surround one good entry: an unknown field, a table that is an array, an empty
  // text, a number, an empty key, a key with a bracket and a null. Each must give exactly one
  // line, in any order.
  StringTableFile file = Parse(R"({"locale": "de", "comment": "x", "tables": {
      "Broken": ["A", "B"],
      "Main": {"GOOD": "Gut", "EMPTY": "", "NUMBER": 3, "": "leer", "A]B": "Klammer", "NULL": null}}})");
  EXPECT_THAT(file.Tables["Main"], ElementsAre(Pair("GOOD", "Gut")));
  // The rejected table must not remain as an empty one either.
  EXPECT_FALSE(file.Tables.contains("Broken"));
  EXPECT_THAT(file.Problems,
              UnorderedElementsAre(
                  AllOf(HasSubstr(kPath), HasSubstr("unknown field \"comment\"")),
                  AllOf(HasSubstr(kPath), HasSubstr("table \"Broken\" must be an object")),
                  AllOf(HasSubstr(kPath), HasSubstr("entry \"EMPTY\" in table \"Main\" is empty")),
                  AllOf(HasSubstr(kPath), HasSubstr("entry \"NUMBER\""), HasSubstr("must be a string")),
                  AllOf(HasSubstr(kPath), HasSubstr("entry \"NULL\""), HasSubstr("must be a string")),
                  AllOf(HasSubstr(kPath), HasSubstr("empty key")), AllOf(HasSubstr(kPath), HasSubstr("key \"A]B\""))));
}

TEST(StringTableFileTest, MissingFileIsAProblemNotAThrow) {
  StringTableFile file = StringTableFile::Load("/nonexistent/strings/de.json", "de");
  EXPECT_THAT(file.Tables, IsEmpty());
  EXPECT_THAT(file.Problems,
              ElementsAre(AllOf(HasSubstr("/nonexistent/strings/de.json"), HasSubstr("cannot be opened"))));
}

}  // namespace
}  // namespace engine
