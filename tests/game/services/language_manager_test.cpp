/*
 * Tests how texts with keys in brackets are translated and kept up to date. TranslateTemplate is
 * first tried alone with a small table, then LanguageManager works over string files and settings
 * in a scratch folder. A test builds the localization and the settings, gives them to a manager,
 * initializes it and from then on sets labels through static methods. Setting a template fills the
 * label at once, and a change of locale fills it again. As the labels are remembered behind static
 * methods, tests compare their number with one taken earlier and not with a fixed one.
 */
#include "game/services/language_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/storage/settings.h"
#include "game/services/dynamic_text.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- The template rules, with a lookup that records what it was asked for. ---

TEST(TranslateTemplateTest, KeysInBracketsAreReplacedByTheRules) {
  // Some translations contain brackets on purpose: X brings in another key, SELF brings in itself,
  // and D turns into something that looks like a key. They show whether replaced text is searched
  // again.
  const std::map<std::string, std::string> table = {
      {"LEVEL", "Level"},  {"A", "a"},   {"TUTORIAL", "Tutorial"}, {"BOMBS", "Bombs"}, {"X", "[Y] here"}, {"Y", "y"},
      {"SELF", "[SELF]!"}, {"D", "[A]"}, {"ÜBER", "über"},         {"[A", "open-a"},
  };
  struct Case {
    const char* text;
    const char* expected;
    // The keys expected to be asked for, in order and with repeats.
    std::vector<std::string> lookups;
  };
  // For "[X] [Y]" the keys X and Y are both taken from the source text. Replacing X gives "[Y]
  // here [Y]", and replacing Y then changes both places, which gives "y here y". In "[D]" only D
  // was in the source, so the "[A]" it turns into stays.
  const std::vector<Case> cases = {
      {"[LEVEL] 12", "Level 12", {"LEVEL"}},
      {"[TUTORIAL] - [BOMBS]", "Tutorial - Bombs", {"TUTORIAL", "BOMBS"}},
      // Looked up once per match; the first replacement already takes both.
      {"[A] [A]", "a a", {"A", "A"}},
      {"no keys here", "no keys here", {}},
      {"", "", {}},
      // Empty brackets and lone brackets are not keys.
      {"[] 3", "[] 3", {}},
      {"[LEVEL", "[LEVEL", {}},
      {"LEVEL] 4", "LEVEL] 4", {}},
      {"][", "][", {}},
      // Brackets do not nest: an opening bracket belongs to the key.
      {"[[A]", "open-a", {"[A"}},
      {"[A]]", "a]", {"A"}},
      // A later match also replaces its text where an earlier translation brought it in.
      {"[X] [Y]", "y here y", {"X", "Y"}},
      // A translation is not searched for keys of its own.
      {"[D]", "[A]", {"D"}},
      {"[SELF]", "[SELF]!", {"SELF"}},
      {"[ÜBER] 1/2", "über 1/2", {"ÜBER"}},
      {"[MISSING]", "MISSING", {"MISSING"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lookups;
    const std::string result = TranslateTemplate(c.text, [&](const std::string& key) {
      lookups.push_back(key);
      auto it = table.find(key);
      // An unknown key is handed back as it is, which is why "[MISSING]" loses its brackets. That
      // result comes from this lookup, not from the template rules.
      return it == table.end() ? key : it->second;
    });
    EXPECT_EQ(result, c.expected) << c.text;
    EXPECT_EQ(lookups, c.lookups) << c.text;
  }
}

// --- The manager over real string files and stored settings in a scratch folder. ---

class Label : public engine::Component, public engine::TextTarget {
 public:
  // Keeps the text so that a test can read what the label would show.
  void SetText(const std::string& text) override { shown = text; }
  std::string shown;
};

class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes apart that run side by side, and the counter keeps apart
    // the tests within one process.
    static int counter = 0;
    root = fs::temp_directory_path() /
           ("sandcat-language-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A process id can come round again, so a folder left behind by an earlier run is cleared
    // first.
    fs::remove_all(root);
    fs::create_directories(root / "strings");
    fs::create_directories(root / "settings");
    WriteMain("en", R"("LEVEL": "Level", "UNDO": "Undo", "TUTORIAL": "Tutorial", "BOMBS": "Bombs")");
    WriteMain("de", R"("LEVEL": "Stufe", "UNDO": "Rückgängig", "TUTORIAL": "Anleitung", "BOMBS": "Bomben")");
    // Has one key only, so that the tests can see what happens to a text that a language lacks.
    WriteMain("fr", R"("LEVEL": "Niveau")");
    // The switch is shared by the whole process, so TearDown has to turn it back.
    engine::Log::SetQuiet(true);
  }
  void TearDown() override {
    engine::Log::SetQuiet(false);
    fs::remove_all(root);
  }

  // The entries are the inside of a JSON object and are written without escaping, so the caller
  // supplies valid JSON. The stream is a temporary and closes at the end of the statement, which
  // leaves a complete file for the next reader.
  void WriteMain(const std::string& code, const std::string& entries) {
    std::ofstream(root / "strings" / (code + ".json"))
        << R"({"locale": ")" << code << R"(", "tables": {"Main": {)" << entries << "}}}";
  }
  engine::Localization MakeLocalization() {
    return engine::Localization((root / "strings").string(),
                                {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}});
  }
  std::string SettingsFolder() const { return (root / "settings").string(); }

  fs::path root;
};

TEST_F(LanguageManagerTest, FillsLabelsAndRefillsThemWhenTheLocaleChanges) {
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  LanguageManager manager(localization, settings);
  manager.Initialize();

  Label level;
  Label undo;
  LanguageManager::SetDynamicText(level, "[LEVEL] 12");
  LanguageManager::SetDynamicText(undo, "[UNDO] (3)");
  // Filled by the call itself, without any change of locale. Text outside the brackets is kept as
  // it is.
  EXPECT_EQ(level.shown, "Level 12");
  EXPECT_EQ(undo.shown, "Undo (3)");

  localization.SetSelectedLocale("de");
  EXPECT_EQ(level.shown, "Stufe 12");
  EXPECT_EQ(undo.shown, "Rückgängig (3)");

  // French lacks UNDO: that part stays English.
  localization.SetSelectedLocale("fr");
  EXPECT_EQ(level.shown, "Niveau 12");
  EXPECT_EQ(undo.shown, "Undo (3)");
}

TEST_F(LanguageManagerTest, ANewTemplateForAKnownLabelIsTheOneRefilled) {
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  LanguageManager manager(localization, settings);
  manager.Initialize();

  Label title;
  LanguageManager::SetDynamicText(title, "[LEVEL] 1");
  // Taken after the first call, so the label is already counted and the second call must not add
  // to it.
  const size_t remembered = LanguageManager::DynamicTextCount();
  LanguageManager::SetDynamicText(title, "[TUTORIAL] - [BOMBS]");
  EXPECT_EQ(title.shown, "Tutorial - Bombs");
  EXPECT_EQ(LanguageManager::DynamicTextCount(), remembered) << "one entry per label";
  ASSERT_NE(LanguageManager::FindDynamicText(title), nullptr);
  // The remembered text is the template with its keys, not the translation, because a later locale
  // change has to start from it.
  EXPECT_EQ(LanguageManager::FindDynamicText(title)->Text(), "[TUTORIAL] - [BOMBS]");

  localization.SetSelectedLocale("de");
  EXPECT_EQ(title.shown, "Anleitung - Bomben");
}

// Screens that are switched off keep their labels up to date, and a destroyed label is forgotten
// before its address could dangle.
TEST_F(LanguageManagerTest, LabelsOfInactiveScreensFollowAndDestroyedOnesAreForgotten) {
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  LanguageManager manager(localization, settings);
  manager.Initialize();

  engine::Scene scene;
  engine::GameObject& screen = scene.CreateObject("LevelStartPopup");
  Label& hidden = screen.CreateChild("LevelNumber").AddComponent<Label>();
  engine::GameObject& other = scene.CreateObject("Toolbox");
  Label& doomed = other.CreateChild("UndoLabel").AddComponent<Label>();
  // Taken before the two labels get their texts: merely creating them is not what is counted.
  const size_t before = LanguageManager::DynamicTextCount();
  LanguageManager::SetDynamicText(hidden, "[LEVEL] 7");
  LanguageManager::SetDynamicText(doomed, "[UNDO] (0)");
  ASSERT_EQ(LanguageManager::DynamicTextCount(), before + 2);

  screen.SetActive(false);
  // Only the parent object is destroyed; its child with the label has to go along with it.
  scene.Destroy(other);
  // The count is read only after a whole frame, so nothing is said here about the moment right
  // after Destroy.
  scene.RunFrame(1.0 / 30.0);
  // One of the two is left: the label on the inactive screen still counts.
  EXPECT_EQ(LanguageManager::DynamicTextCount(), before + 1);

  localization.SetSelectedLocale("de");
  EXPECT_EQ(hidden.shown, "Stufe 7");
  scene.Clear();
  EXPECT_EQ(LanguageManager::DynamicTextCount(), before);
  // No label of the scene exists any more, so this change must not reach one. An entry left behind
  // would write to a destroyed object.
  localization.SetSelectedLocale("en");
}

TEST_F(LanguageManagerTest, StartUpRestoresTheStoredLanguage) {
  struct Case {
    const char* stored;  // null: nothing stored
    const char* selected;
  };
  const std::vector<Case> cases = {
      {"de", "de"}, {nullptr, "en"},  // the package's own choice stays
      {"", "en"},   {"xx", "en"},     // no such locale: ignored
      {"DE", "en"},                   // codes match exactly
  };
  for (const auto& c : cases) {
    // Each case needs an empty folder. Otherwise the second case, which stores nothing, would
    // still find the "de" of the first one.
    fs::remove_all(SettingsFolder());
    fs::create_directories(SettingsFolder());
    if (c.stored != nullptr) {
      // A separate object writes and saves the value, so the settings made below have to read it
      // from disk.
      engine::Settings write(SettingsFolder());
      write.SetString(LanguageManager::LanguageIdKey, c.stored);
      write.Save();
    }
    auto localization = MakeLocalization();
    engine::Settings settings(SettingsFolder());
    LanguageManager manager(localization, settings);
    manager.Initialize();
    EXPECT_EQ(localization.SelectedLocale().Code, c.selected) << (c.stored ? c.stored : "(none)");
    if (c.stored != nullptr) {
      // Even a code that was ignored stays stored: with "xx" the locale is "en" and the setting
      // still says "xx". The default "?" tells a stored empty text from a missing one.
      EXPECT_EQ(settings.GetString(LanguageManager::LanguageIdKey, "?"), c.stored) << "the stored value is kept";
    }
  }
}

TEST_F(LanguageManagerTest, SetLanguageStoresTheCodeForTheNextStartOnly) {
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  LanguageManager manager(localization, settings);
  manager.Initialize();

  LanguageManager::SetLanguage("de");
  EXPECT_EQ(localization.SelectedLocale().Code, "en") << "selecting is the caller's business";
  // A fresh Settings object knows only what is in the folder, so finding the code proves that it
  // was saved and not just held in memory.
  EXPECT_EQ(engine::Settings(SettingsFolder()).GetString(LanguageManager::LanguageIdKey), "de")
      << "written to disk, so it survives the application being killed";
}

TEST_F(LanguageManagerTest, AfterDisposeLabelsNoLongerFollowTheLocale) {
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  LanguageManager manager(localization, settings);
  manager.Initialize();
  Label label;
  LanguageManager::SetDynamicText(label, "[LEVEL] 2");

  manager.Dispose();
  localization.SetSelectedLocale("de");
  // The label keeps its last text; disposing neither clears nor refills it.
  EXPECT_EQ(label.shown, "Level 2");
  // Nothing may stay subscribed, as the localization lives on after the manager here.
  EXPECT_EQ(localization.SelectedLocaleChanged.Count(), 0U);
}

TEST_F(LanguageManagerTest, TheContainerWiresInitialisesAndDisposesIt) {
  {
    engine::Settings write(SettingsFolder());
    write.SetString(LanguageManager::LanguageIdKey, "de");
    write.Save();
  }
  auto localization = MakeLocalization();
  engine::Settings settings(SettingsFolder());
  // Declared outside the inner block, so the label outlives the container and its manager.
  Label label;
  {
    engine::Container container;
    container.BindInstance(localization);
    container.BindInstance(settings);
    container.BindSingle<LanguageManager>();
    // The test never initializes the manager by hand. That the stored "de" is selected next shows
    // that the container did it.
    container.Initialize();
    EXPECT_EQ(localization.SelectedLocale().Code, "de");

    LanguageManager::SetDynamicText(label, "[UNDO] (1)");
    EXPECT_EQ(label.shown, "Rückgängig (1)");
    localization.SetSelectedLocale("en");
    EXPECT_EQ(label.shown, "Undo (1)");
  }
  EXPECT_EQ(localization.SelectedLocaleChanged.Count(), 0U) << "unsubscribed when the container went";
  // The static methods must notice that the manager is gone and throw, not go on using it.
  EXPECT_THROW(LanguageManager::GetText("UNDO"), std::logic_error) << "no manager is left to translate";
}

}  // namespace
}  // namespace game
