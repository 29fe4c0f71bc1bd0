// The strings that ship with the game: every locale loads cleanly and translates exactly the keys
// the game's templates use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/i18n/string_table_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Every key a template of the game can hold, tool names included.
// clang-format off
const std::set<std::string> kGameKeys = {
    "LEVEL", "LOCKED", "UNLOCKED", "COMPLETED", "IN_PROGRESS", "FAILED",
    "COMPLETIONIST", "SPEED_RUN", "CHALLENGE",
    "LEVEL_COMPLETED", "TIME_BEAT", "STAR_COLLECTED", "TIME", "TASKS_COMPLETED", "CONTINUE", "UNDO",
    "HINT_USED", "HINTS",
    "ACCESSIBILITY", "REDUCED_MOTION", "TEXT_SIZE_100", "TEXT_SIZE_125", "TEXT_SIZE_150",
    "BEAT_LEVEL", "BEAT_IN_UNDER", "BEAT_LIMITED_TOOLS", "GET_STAR", "TUTORIAL",
    "BOMBS", "MINES", "PORTALS", "ATTRACTOR", "SAND", "ACID", "WATER", "LAVA", "ERASER",
    "PLAY", "STARS_TO_UNLOCK", "TOOLS",
    "TAP_TO_PLAY",
    // The options' left-handed layout.
    "LEFT_HANDED",
    // The story: the captions of content/story/*.json, the skip hint and the story browser.
    "STORY_INTRO_1", "STORY_INTRO_2", "STORY_INTRO_3", "STORY_INTRO_4", "STORY_INTRO_5",
    "STORY_OUTRO1_1", "STORY_OUTRO1_2", "STORY_OUTRO1_3", "STORY_OUTRO1_4",
    "STORY_OUTRO2_1", "STORY_OUTRO2_2", "STORY_OUTRO2_3", "STORY_OUTRO2_4", "STORY_OUTRO2_5",
    "STORY_TAP_TO_SKIP", "STORY_BROWSER_TITLE", "STORY_INTRO", "STORY_OUTRO_1", "STORY_OUTRO_2",
    "OPTIONS", "LANGUAGE", "MUSIC", "SOUNDS", "TUTORIALS", "PRIVACY", "QUIT",
    "RATE_TITLE", "RATE_TEXT", "RATE_NOW", "RATE_LATER", "RATE_NEVER",
    "LEVEL_LOAD_FAILED",
    // Free play's status line.
    "SANDBOX_SAVED", "SANDBOX_LOADED", "SANDBOX_SLOT", "SANDBOX_EMPTY", "SANDBOX_NOTHING_TO_UNDO",
    "SANDBOX_SAVE_FAILED", "SANDBOX_LOAD_FAILED", "SANDBOX_EXIT_PLACED",
};
// clang-format on

std::string PathOf(const Locale& locale) { return Localization::DefaultFolder() + "/" + locale.Code + ".json"; }

// Keeps the keys and drops the texts, so that tables in different languages can be compared.
std::set<std::string> KeysOf(const StringTable& table) {
  std::set<std::string> keys;
  for (const auto& [key, text] : table) keys.insert(key);
  return keys;
}

// The keys of a that b lacks, in sorted order. It looks one way only: {"A", "B"} minus {"B", "C"}
// gives "A" and says nothing of "C". Equality therefore takes two calls with the arguments
// swapped, and each failure then prints the very keys at fault.
std::vector<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::vector<std::string> rest;
  for (const auto& key : a)
    if (!b.contains(key)) rest.push_back(key);
  return rest;
}

// The order is part of the check: the tests below take the first entry to be English.
TEST(ShippedStringsTest, TheLocalesOnOfferInTheirOrder) {
  const std::vector<Locale> expected = {
      {"en", "English"},  {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"pt-BR", "Português (Brasil)"},
      {"it", "Italiano"}, {"pl", "Polski"},  {"ru", "Русский"},  {"tr", "Türkçe"},  {"uk", "Українська"},
  };
  EXPECT_EQ(ShippedLocales(), expected);
}

TEST(ShippedStringsTest, EnglishTranslatesExactlyTheGamesKeys) {
  StringTableFile english = StringTableFile::Load(PathOf(ShippedLocales()[0]), "en");
  // Stops here if the file did not load cleanly, because entries left out by the loader would show
  // up below as lacking keys and bury the real cause.
  ASSERT_THAT(english.Problems, IsEmpty());
  const std::set<std::string> keys = KeysOf(english.Tables["Main"]);
  EXPECT_THAT(Minus(kGameKeys, keys), IsEmpty()) << "keys the game uses that English lacks";
  EXPECT_THAT(Minus(keys, kGameKeys), IsEmpty()) << "English keys no template uses";
}

TEST(ShippedStringsTest, EveryLocaleHasExactlyTheEnglishKeysWithUsableTexts) {
  // KeysOf copies the keys into its own set, so the loaded file can be a temporary that is gone
  // after this statement.
  const std::set<std::string> englishKeys =
      KeysOf(StringTableFile::Load(PathOf(ShippedLocales()[0]), "en").Tables["Main"]);
  // English takes part too. Its key comparison is trivially true, but its texts still need the
  // checks on brackets and spaces.
  for (const Locale& locale : ShippedLocales()) {
    SCOPED_TRACE(PathOf(locale));
    StringTableFile file = StringTableFile::Load(PathOf(locale), locale.Code);
    EXPECT_THAT(file.Problems, IsEmpty());
    // Counted before the lookup below, because operator[] on a standard map would add an empty
    // "Main" to a file that has none.
    EXPECT_EQ(file.Tables.size(), 1U) << "only the table \"Main\"";
    const StringTable& main = file.Tables["Main"];
    EXPECT_THAT(Minus(englishKeys, KeysOf(main)), IsEmpty()) << "missing keys";
    EXPECT_THAT(Minus(KeysOf(main), englishKeys), IsEmpty()) << "extra keys";
    for (const auto& [key, text] : main) {
      // A bracket would be taken for part of a key by the templates around it.
      EXPECT_EQ(text.find_first_of("[]"), std::string::npos) << key << ": " << text;
      // front() and back() need a text that is not empty. The loader ensures that: it leaves out
      // empty entries and reports them as problems.
      EXPECT_NE(text.front(), ' ') << key << ": the template supplies its own spaces";
      EXPECT_NE(text.back(), ' ') << key << ": the template supplies its own spaces";
    }
  }
}

// The opposite direction of the test above, which shows that each locale on offer has a file; here
// each file must have a locale. Anything else in the folder, such as a note or a subfolder, fails
// as well, and so does a name in other case like "pt-br.json".
TEST(ShippedStringsTest, TheFolderHoldsNoFileForALocaleNotOnOffer) {
  std::set<std::string> offered;
  for (const Locale& locale : ShippedLocales()) offered.insert(locale.Code + ".json");
  // Throws if the folder does not exist, which gtest reports as a failure of this test.
  for (const auto& entry : fs::directory_iterator(Localization::DefaultFolder()))
    EXPECT_TRUE(offered.contains(entry.path().filename().string())) << entry.path();
}

}  // namespace
}  // namespace engine
