/*
 * Looks up texts by table and key for a selected language that can change while the game runs. The
 * constructor checks the locale list first, because the fallback index relies on it, and then
 * loads one set of tables per locale. Locales and tables share their indices and the selection is
 * only an index, so a language change loads nothing: it moves the index and raises the event.
 */
#include "engine/i18n/localization.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// "pt_BR.UTF-8" -> "pt-br": the platform's spellings of a language tag, compared without case.
std::string NormalizeTag(std::string_view tag) {
  std::string result(tag.substr(0, tag.find_first_of(".@")));
  // The inner cast keeps bytes above 127 from reaching tolower as negative values, which would be
  // undefined.
  for (char& c : result) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string LanguageOf(const std::string& normalizedTag) { return normalizedTag.substr(0, normalizedTag.find('-')); }

}  // namespace

std::string Localization::DefaultFolder() { return engine::ContentFolder() + "/strings"; }

Localization::Localization(std::string folder, std::vector<Locale> locales)
    : _folder(std::move(folder)), _locales(std::move(locales)) {
  CheckLocales();
  // CheckLocales has thrown by now if the fallback is absent, so the pointer is not null. IndexOf
  // subtracts addresses and needs an element of _locales itself, not a copy.
  _fallback = IndexOf(*FindLocale(FallbackLocaleCode));
  _selected = _fallback;
  LoadTables();
}

void Localization::CheckLocales() const {
  for (size_t i = 0; i < _locales.size(); ++i)
    for (size_t j = i + 1; j < _locales.size(); ++j)
      if (_locales[i].Code == _locales[j].Code)
        throw std::invalid_argument("Locale \"" + _locales[i].Code + "\" is listed twice");
  if (FindLocale(FallbackLocaleCode) == nullptr)
    throw std::invalid_argument("The locales must include the fallback \"" + std::string(FallbackLocaleCode) + "\"");
}

void Localization::LoadTables() {
  _tables.resize(_locales.size());
  for (size_t i = 0; i < _locales.size(); ++i) {
    const std::string path = _folder + "/" + _locales[i].Code + ".json";
    StringTableFile file = StringTableFile::Load(path, _locales[i].Code);
    for (auto& problem : file.Problems) {
      Log::Error("{}", problem);
      _loadProblems.push_back(std::move(problem));
    }
    // A file that failed leaves empty tables in its slot, which keeps the later indices in step.
    _tables[i] = std::move(file.Tables);
  }
}

const Locale* Localization::FindLocale(std::string_view code) const {
  auto it = std::find_if(_locales.begin(), _locales.end(), [&](const Locale& l) { return l.Code == code; });
  return it == _locales.end() ? nullptr : &*it;
}

bool Localization::SetSelectedLocale(std::string_view code) {
  const Locale* locale = FindLocale(code);
  if (locale == nullptr) return false;
  size_t index = IndexOf(*locale);
  if (index == _selected) return true;
  // Set before the event is raised, so that handlers asking for strings already get the new
  // language.
  _selected = index;
  SelectedLocaleChanged.Raise(*locale);
  return true;
}

bool Localization::SelectStartupLocale(const std::vector<std::string>& preferred) {
  for (const std::string& tag : preferred) {
    const std::string wanted = NormalizeTag(tag);
    if (wanted.empty()) continue;
    const Locale* byLanguage = nullptr;
    for (const Locale& locale : _locales) {
      const std::string code = NormalizeTag(locale.Code);
      if (code == wanted) return SetSelectedLocale(locale.Code);
      // Only remembered, since an exact match may still follow in the list. "de-AT" becomes
      // "de-at", equals no code and so settles for "de". An earlier preference served by language
      // alone still beats an exact match for a later one.
      if (byLanguage == nullptr && LanguageOf(code) == LanguageOf(wanted)) byLanguage = &locale;
    }
    if (byLanguage != nullptr) return SetSelectedLocale(byLanguage->Code);
  }
  return false;
}

const std::string* Localization::Find(const StringTables& tables, std::string_view table, std::string_view key) {
  auto t = tables.find(std::string(table));
  if (t == tables.end()) return nullptr;
  auto e = t->second.find(std::string(key));
  return e == t->second.end() ? nullptr : &e->second;
}

std::string Localization::GetString(std::string_view table, std::string_view key) const {
  if (const std::string* text = Find(_tables[_selected], table, key)) return *text;
  if (const std::string* text = Find(_tables[_fallback], table, key)) return *text;
  ReportMissing(table, key);
  return std::string(key);
}

void Localization::ReportMissing(std::string_view table, std::string_view key) const {
  // The line break keeps table "a" with key "bc" apart from table "ab" with key "c". The locale is
  // not part of the id, so a gap is not logged again after a language change.
  std::string id = std::string(table) + '\n' + std::string(key);
  if (!_reportedMissing.insert(std::move(id)).second) return;
  const std::string& selected = SelectedLocale().Code;
  if (selected == FallbackLocaleCode)
    Log::Error("String table \"{}\" has no entry \"{}\" in \"{}\"; the key is shown", table, key, selected);
  else
    Log::Error("String table \"{}\" has no entry \"{}\" in \"{}\" nor in \"{}\"; the key is shown", table, key,
               selected, FallbackLocaleCode);
}

}  // namespace engine
