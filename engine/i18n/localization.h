// The localisation package: the available locales, the selected one and its change event, and
// string lookup by table and key.
//
// Each locale's tables come from <folder>/<code>.json (format in string_table_file.h). A lookup
// falls back from the selected locale to English, then to the key itself, so a gap in a
// translation shows English and a key missing everywhere shows up as its own name. A file that
// cannot be loaded is logged as an error naming the file and the problem; its locale stays
// available and shows English.
//
// Used from the main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/i18n/locale.h"
#include "engine/i18n/string_table_file.h"

namespace engine {

class Localization {
 public:
  static constexpr std::string_view FallbackLocaleCode = "en";

  // The shipped strings, content/strings.
  static std::string DefaultFolder();

  // English is selected at first. Throws std::invalid_argument for a locale list without English
  // or with a code twice (a programming error); bad files are only logged.
  explicit Localization(std::string folder = DefaultFolder(), std::vector<Locale> locales = ShippedLocales());
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  const std::vector<Locale>& AvailableLocales() const { return _locales; }
  const Locale& SelectedLocale() const { return _locales[_selected]; }
  // Null when no available locale has this code.
  const Locale* FindLocale(std::string_view code) const;

  // Raises SelectedLocaleChanged when the selection changes; an unknown code changes nothing and
  // gives false.
  bool SetSelectedLocale(std::string_view code);
  // Selects the first of the platform's preferred languages ("de-AT", "pt_BR", "uk_UA.UTF-8") that
  // an available locale serves, by exact code or else by language alone; false leaves the selection.
  bool SelectStartupLocale(const std::vector<std::string>& preferred);

  std::string GetString(std::string_view table, std::string_view key) const;

  // Every problem met while loading, one line each, as logged.
  const std::vector<std::string>& LoadProblems() const { return _loadProblems; }
  const std::string& Folder() const { return _folder; }

  Event<const Locale&> SelectedLocaleChanged;

 private:
  void CheckLocales() const;
  void LoadTables();
  size_t IndexOf(const Locale& locale) const { return static_cast<size_t>(&locale - _locales.data()); }
  static const std::string* Find(const StringTables& tables, std::string_view table, std::string_view key);
  void ReportMissing(std::string_view table, std::string_view key) const;

  std::string _folder;
  std::vector<Locale> _locales;
  std::vector<StringTables> _tables;  // per locale, same order
  std::vector<std::string> _loadProblems;
  size_t _selected = 0;
  size_t _fallback = 0;
  mutable std::unordered_set<std::string> _reportedMissing;  // each gap is logged once
};

}  // namespace engine
