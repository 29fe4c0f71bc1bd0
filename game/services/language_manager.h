// Translates the game's text templates and keeps every filled label in the chosen language.
//
// A template writes the words to translate as keys in brackets: "[LEVEL] 7" shows the translation
// of LEVEL from the string table "Main", a space and 7 (rules in dynamic_text.h). Values are
// formatted in before a template gets here, so a value may itself form a key, as a tool name in
// "[{0}] {1}/{2}" does.
//
// The text operations are static, so any interface component can fill a label without being
// handed the manager; they work through the manager that was set up last (by the container's
// Inject, or by the constructor that takes the collaborators), which must still exist.
//
// Every label filled through SetDynamicText is remembered with its template, active or not, and
// refilled when the selected locale changes; a label is forgotten when it is destroyed.
// Used from the main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "engine/di/disposable.h"
#include "engine/di/initializable.h"
#include "engine/di/injectable.h"
#include "engine/i18n/locale.h"
#include "engine/i18n/localization.h"
#include "engine/i18n/text_target.h"
#include "engine/storage/settings.h"
#include "game/services/dynamic_text.h"

namespace game {

class LanguageManager : public engine::Injectable, public engine::Initializable, public engine::Disposable {
 public:
  // Stored-settings string: the identifier code of the locale the player chose.
  static constexpr const char* LanguageIdKey = "LanguageId";
  static constexpr const char* MainTable = "Main";

  // For the container, which then calls Inject.
  LanguageManager() = default;
  // Wired by hand; both must outlive the manager.
  LanguageManager(engine::Localization& localization, engine::Settings& settings);
  LanguageManager(const LanguageManager&) = delete;
  LanguageManager& operator=(const LanguageManager&) = delete;
  ~LanguageManager() override;

  // Resolves engine::Localization and engine::Settings.
  void Inject(engine::Container& container) override;
  // Restores the stored language, then follows changes of the selected locale.
  void Initialize() override;
  void Dispose() override;

  // Stores the code only: the caller has already selected the locale.
  static void SetLanguage(const std::string& languageId);
  // The translation in "Main" for the selected locale, with the package's fallback.
  static std::string GetText(const std::string& key);
  // The one entry point for the rest of the game: remembers the template and fills the label.
  static void SetDynamicText(engine::TextTarget& label, const std::string& text);
  // A known label takes the new template (and is refilled); a new one is remembered, not yet filled.
  static DynamicText& GetOrCreateDynamicText(engine::TextTarget& label, const std::string& text);
  // Null for a label never filled, or destroyed since.
  static const DynamicText* FindDynamicText(const engine::TextTarget& label);
  static size_t DynamicTextCount();

  void OnLocaleChanged(const engine::Locale& locale);

 private:
  static LanguageManager& Current();
  void BecomeCurrent();
  void Unsubscribe();

  engine::Localization* _localization = nullptr;
  engine::Settings* _settings = nullptr;
  bool _subscribed = false;

  static LanguageManager* _current;
};

}  // namespace game
