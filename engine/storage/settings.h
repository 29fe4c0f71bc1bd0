// The device's stored settings: integers, floats and strings by key, kept in memory and written
// to <folder>/settings.json only by Save. Used from the main thread only.
//
// The file keeps each value's type, so a key always reads back as what was stored:
//
//   {
//     "version": 1,
//     "values": {
//       "LanguageId": {"type": "string", "value": "pl"},
//       "MusicVolume": {"type": "float", "value": 0.4000000059604645},
//       "0_4": {"type": "int", "value": 1}
//     }
//   }
//
// Floats are written as the double that holds them exactly, so they read back bit for bit; the
// non-finite ones are written as the strings "NaN", "Infinity" and "-Infinity". Integers are 32-bit.
//
// Save writes settings.json.tmp, syncs it, and renames it over settings.json, so a crash leaves
// either the old file or the new one. A leftover temporary file is removed at load. A damaged
// file that cannot be read as settings keeps every entry that can still be read, with a copy of
// the file kept aside as settings.json.corrupt (or .corrupt.1, .corrupt.2, ...); when nothing
// can be read the file is moved aside there and the store starts empty. Either way it is logged.
// Entries of a wrong type are dropped one by one (with a copy of the file kept aside the same
// way). Invalid UTF-8 is saved as U+FFFD.
#pragma once

#include <string>

#include "engine/storage/settings_format.h"

namespace engine {

class Settings {
 public:
  // Loads <folder>/settings.json if it exists; never throws for a bad file.
  explicit Settings(std::string folder);

  // A key stored as another type reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.0F) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, std::string value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file if anything changed since the last load or save. On failure it logs an
  // error naming the file, returns false and leaves the previous file as it was.
  bool Save();

  const std::string& Folder() const { return _folder; }
  const std::string& FilePath() const { return _path; }

 private:
  void Load();
  bool Read(std::string& text, std::string& problem) const;
  void SetAside(const std::string& problem);
  // A file that does not parse: keeps every entry still readable, and a copy of the file.
  void Recover(const std::string& text, const std::string& problem);
  void KeepCopyOfRejected(const std::vector<std::string>& rejected);
  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const;
  void Set(const std::string& key, SettingValue value);

  std::string _folder;
  std::string _path;
  SettingValues _values;
  bool _dirty = false;
};

}  // namespace engine
