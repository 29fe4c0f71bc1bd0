/*
 * Exercises Localization against small JSON files written to a temporary folder: text lookup with
 * its fallback chain, problem reporting, changes of selection and the choice of a startup locale.
 * The fixture makes the folder and records the Error lines logged during a test. Constructing a
 * Localization is what reads the folder and logs its problems, so a test writes its files first,
 * then constructs, then selects and looks up. Texts and selection live in that one object, and the
 * error list lives in the fixture.
 */
#include "engine/i18n/localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The order matters: load errors are expected in it. "pt-BR" is on offer without a plain "pt",
// which gives both the exact lookup and the looser startup match something to tell apart.
const std::vector<Locale> kLocales = {{"en", "English"}, {"de", "Deutsch"}, {"pt-BR", "Português (Brasil)"}};

// A fresh strings folder per test, and the error lines logged meanwhile.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static because gtest builds a new fixture object for each test, so a member would restart at
    // 0. The process id keeps test processes running side by side apart: the second test of
    // process 4711 uses "sandcat-i18n-4711-2".
    static int counter = 0;
    folder =
        fs::temp_directory_path() / ("sandcat-i18n-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A run that died before TearDown may have left files under a reused process id, and a stale
    // file would hide a "cannot be opened" case.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Log::SetQuiet(true);
    // The listener must still receive lines while the log is quiet, since the tests on errors rely
    // on it. It captures this, so it may not outlive the fixture.
    _listener = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveListener(_listener);
    Log::SetQuiet(false);
    fs::remove_all(folder);
  }

  // The stream is a temporary, so it is closed and flushed at the end of the statement, before a
  // test constructs its Localization.
  void Write(const std::string& code, const std::string& text) {
    std::ofstream(folder / (code + ".json"), std::ios::binary) << text;
  }
  // The entries are pasted between the braces as they are, so they must be JSON members without
  // braces of their own. The code serves as both file name and "locale" field, which have to agree
  // for the file to load.
  void WriteMain(const std::string& code, const std::string& entries) {
    Write(code, R"({"locale": ")" + code + R"(", "tables": {"Main": {)" + entries + "}}}");
  }
  // ONLY_EN is left out of the German and Portuguese files on purpose, to give the lookups a gap
  // to fill from English.
  void WriteAll() {
    WriteMain("en", R"("LEVEL": "Level", "UNDO": "Undo", "ONLY_EN": "English only")");
    WriteMain("de", R"("LEVEL": "Level", "UNDO": "Rückgängig")");
    WriteMain("pt-BR", R"("LEVEL": "Fase", "UNDO": "Desfazer")");
  }

  fs::path folder;
  std::vector<std::string> errors;

 private:
  int _listener = 0;
};

TEST_F(LocalizationTest, LookupFallsBackToEnglishThenToTheKey) {
  WriteAll();
  Localization localization(folder.string(), kLocales);
  ASSERT_TRUE(localization.SetSelectedLocale("de"));

  struct Case {
    const char* table;
    const char* key;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Main", "UNDO", "Rückgängig"},       // the selected locale's own text
      {"Main", "ONLY_EN", "English only"},  // a gap in German shows English
      {"Main", "NOWHERE", "NOWHERE"},       // missing everywhere: the key
      {"Other", "UNDO", "UNDO"},            // no such table
  };
  for (const auto& c : cases) EXPECT_EQ(localization.GetString(c.table, c.key), c.expected) << c.table << "/" << c.key;
  // A key that one locale lacks is not a load problem, and neither are lookups that find nothing.
  EXPECT_THAT(localization.LoadProblems(), IsEmpty());
}

TEST_F(LocalizationTest, AKeyMissingEverywhereIsLoggedOnce) {
  WriteAll();
  Localization localization(folder.string(), kLocales);
  localization.GetString("Main", "NOWHERE");
  localization.GetString("Main", "NOWHERE");
  // English has this key, so the lookup adds no line. ElementsAre with a single matcher then also
  // proves that the second NOWHERE stayed silent.
  localization.GetString("Main", "ONLY_EN");
  EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("\"Main\""), HasSubstr("\"NOWHERE\""))));
  // English is the fallback itself: it is named once.
  EXPECT_EQ(errors[0].find("nor in"), std::string::npos) << errors[0];
}

// The locale stays on offer and shows English; the player's choice is not lost.
TEST_F(LocalizationTest, ABrokenOrMissingFileIsLoggedAndItsLocaleShowsEnglish) {
  WriteMain("en", R"("LEVEL": "Level", "UNDO": "Undo")");
  // The comma after the only entry makes the JSON invalid. pt-BR gets no file at all, which covers
  // the other kind of failure.
  Write("de", R"({"locale": "de", "tables": {"Main": {"UNDO": "Rückgängig",}}})");
  Localization localization(folder.string(), kLocales);

  const std::string de = (folder / "de.json").string();
  const std::string pt = (folder / "pt-BR.json").string();
  EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr(de), HasSubstr("not valid JSON")),
                                  AllOf(HasSubstr(pt), HasSubstr("cannot be opened"))));
  // The same lines in the same order as were logged. Compared before any lookup, since a lookup
  // may log errors of its own.
  EXPECT_EQ(localization.LoadProblems(), errors);
  EXPECT_EQ(localization.AvailableLocales(), kLocales);
  // The German text before the stray comma is not salvaged: "de" can be selected but shows "Undo",
  // just like "pt-BR" with no file.
  for (const char* code : {"de", "pt-BR"}) {
    ASSERT_TRUE(localization.SetSelectedLocale(code));
    EXPECT_EQ(localization.GetString("Main", "UNDO"), "Undo") << code;
  }
}

TEST_F(LocalizationTest, WithoutAnEnglishFileEveryLookupShowsTheKey) {
  WriteMain("de", R"("UNDO": "Rückgängig")");
  Localization localization(folder.string(), kLocales);
  // English is selected here and has no texts, so the chain ends at the key. Construction itself
  // does not throw over the absent file.
  EXPECT_EQ(localization.GetString("Main", "UNDO"), "UNDO");
  ASSERT_TRUE(localization.SetSelectedLocale("de"));
  EXPECT_EQ(localization.GetString("Main", "UNDO"), "Rückgängig");
}

TEST_F(LocalizationTest, SelectionRaisesTheEventOnlyOnARealChange) {
  WriteAll();
  Localization localization(folder.string(), kLocales);
  std::vector<std::string> raised;
  localization.SelectedLocaleChanged.Add([&](const Locale& locale) {
    raised.push_back(locale.Code);
    // Handlers already see the new selection and its strings.
    EXPECT_EQ(localization.SelectedLocale(), locale);
  });

  EXPECT_EQ(localization.SelectedLocale().Code, "en") << "English until something else is chosen";
  EXPECT_TRUE(localization.SetSelectedLocale("pt-BR"));
  EXPECT_EQ(localization.GetString("Main", "LEVEL"), "Fase");
  // Choosing the current locale again succeeds without an event, while an unknown code fails and
  // leaves the selection alone. The five calls to SetSelectedLocale therefore raise only "pt-BR"
  // and "en".
  EXPECT_TRUE(localization.SetSelectedLocale("pt-BR"));
  EXPECT_FALSE(localization.SetSelectedLocale("xx"));
  EXPECT_FALSE(localization.SetSelectedLocale(""));
  EXPECT_EQ(localization.SelectedLocale().Code, "pt-BR");
  EXPECT_TRUE(localization.SetSelectedLocale("en"));
  EXPECT_THAT(raised, ElementsAre("pt-BR", "en"));
}

TEST_F(LocalizationTest, FindLocaleMatchesTheWholeCodeExactly) {
  WriteAll();
  Localization localization(folder.string(), kLocales);
  ASSERT_NE(localization.FindLocale("pt-BR"), nullptr);
  EXPECT_EQ(localization.FindLocale("pt-BR")->NativeName, "Português (Brasil)");
  // Case, a lone language part and a trailing space all count as differences. Looser matching
  // belongs to SelectStartupLocale.
  for (const char* code : {"pt", "pt-br", "PT-BR", "DE", "", "en "})
    EXPECT_EQ(localization.FindLocale(code), nullptr) << code;
}

TEST_F(LocalizationTest, StartupLocaleFollowsThePlatformsPreferredLanguages) {
  WriteAll();
  struct Case {
    std::vector<std::string> preferred;
    bool found;
    const char* selected;
  };
  const std::vector<Case> cases = {
      {{"de"}, true, "de"},
      {{"de_AT.UTF-8"}, true, "de"},  // a POSIX locale name; the language is enough
      {{"pt_BR"}, true, "pt-BR"},
      {{"pt-PT"}, true, "pt-BR"},                 // the nearest Portuguese on offer
      {{"ja", "fr", "de-CH", "en"}, true, "de"},  // the first that is served wins
      {{"ja", "C", ""}, false, "en"},             // nothing served: the selection stays
      {{}, false, "en"},
  };
  for (const auto& c : cases) {
    // A new object for each row starts from English again. With a shared one, the rows that find
    // nothing would show the selection of the row before.
    Localization localization(folder.string(), kLocales);
    EXPECT_EQ(localization.SelectStartupLocale(c.preferred), c.found) << c.selected;
    EXPECT_EQ(localization.SelectedLocale().Code, c.selected);
  }
}

TEST_F(LocalizationTest, ALocaleListWithoutEnglishOrWithACodeTwiceIsRefused) {
  // The files are all in place, so the refusal can only come from the list handed to the
  // constructor.
  WriteAll();
  EXPECT_THROW(Localization(folder.string(), {{"de", "Deutsch"}}), std::invalid_argument);
  EXPECT_THROW(Localization(folder.string(), {{"en", "English"}, {"de", "Deutsch"}, {"de", "Deutsch"}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace engine
