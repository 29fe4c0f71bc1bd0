/*
 * Keeps typed settings in a map in memory and moves them to and from one JSON file. The
 * constructor loads at once: a file that cannot be read is moved aside, one that does not parse is
 * salvaged entry by entry, and one that parses but holds bad entries is copied before those are
 * lost. Getters and setters then touch only the map. A dirty flag, raised by real changes and by a
 * load that found damage, decides whether Save writes at all.
 */
#include "engine/storage/settings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json_file.h"
#include "engine/storage/atomic_file.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* FileName = "settings.json";
constexpr const char* CorruptSuffix = ".corrupt";

// Bit equality, so that storing -0.0 over 0.0 (equal as numbers) still counts as a change.
bool Same(const SettingValue& a, const SettingValue& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  // This also makes a stored NaN equal to itself; with == it would differ each time and every
  // repeat would force a write.
  if (fa != nullptr && fb != nullptr) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
  // Variants holding different types compare unequal, so int 1 over float 1.0 counts as a change.
  return a == b;
}

}  // namespace

// _path is built from _folder, not from the moved-from parameter, so _folder must stay declared
// before _path.
Settings::Settings(std::string folder) : _folder(std::move(folder)), _path((fs::path(_folder) / FileName).string()) {
  Load();
}

void Settings::Load() {
  std::error_code ec;
  // A temporary file means a save died before its rename; settings.json still holds the last good save.
  fs::path temporary = TemporaryPathFor(_path);
  // symlink_status does not follow links, so even a dangling link is found and removed.
  if (fs::exists(fs::symlink_status(temporary, ec)) && fs::remove(temporary, ec))
    Log::Info("Removed the unfinished settings file {}", temporary.string());
  // With no file the map stays empty and clean, so Save writes nothing until a value is set.
  if (!fs::exists(fs::symlink_status(_path, ec))) return;

  std::string text;
  std::string problem;
  if (!Read(text, problem)) {
    SetAside(problem);
    return;
  }
  try {
    // A throw here comes before _values is assigned, so Recover starts from an empty map.
    ParsedSettings parsed = ParseSettings(text);
    _values = std::move(parsed.values);
    if (!parsed.rejected.empty()) KeepCopyOfRejected(parsed.rejected);
  } catch (const SettingsFormatError& e) {
    Recover(text, e.what());
  }
}

bool Settings::Read(std::string& text, std::string& problem) const {
  std::error_code ec;
  // Links are followed here: a link to a regular file passes, while a directory or a dangling link
  // is refused.
  if (!fs::is_regular_file(_path, ec)) {
    problem = "it is not a regular file";
    return false;
  }
  if (ReadFileText(_path, text) != FileReadStatus::Read) {
    problem = fmt::format("it cannot be read: {}", std::strerror(errno));
    return false;
  }
  return true;
}

// Renames instead of copying, so the bad file is normally gone from _path; if the rename fails it
// stays there until a Save replaces it.
void Settings::SetAside(const std::string& problem) {
  fs::path aside = FreeSidePath(_path, CorruptSuffix);
  std::error_code ec;
  fs::rename(_path, aside, ec);
  if (ec)
    Log::Error("Settings file {} is corrupt ({}) and could not be moved aside ({}); the game starts from defaults",
               _path, problem, ec.message());
  else
    Log::Error("Settings file {} is corrupt ({}); it was moved to {} and the game starts from defaults", _path, problem,
               aside.string());
  _values.clear();
  // The next Save replaces the bad file with a good one even if nothing is set.
  _dirty = true;
}

void Settings::Recover(const std::string& text, const std::string& problem) {
  ParsedSettings salvaged = SalvageSettings(text);
  if (salvaged.values.empty()) {
    SetAside(problem);
    return;
  }
  // A copy, not a move: the damaged original stays in place until Save, so the entries can be
  // salvaged again if the game ends first.
  fs::path aside = FreeSidePath(_path, CorruptSuffix);
  std::error_code ec;
  fs::copy_file(_path, aside, ec);
  std::string kept = ec ? fmt::format("no copy could be kept ({})", ec.message())
                        : fmt::format("the damaged file was copied to {}", aside.string());
  // With three entries kept and one refused, the message reads "3 entries could still be read and
  // were kept, 1 could not (...), and ...".
  std::string dropped = salvaged.rejected.empty() ? ""
                                                  : fmt::format(", {} could not ({})", salvaged.rejected.size(),
                                                                fmt::join(salvaged.rejected, "; "));
  Log::Error("Settings file {} is corrupt ({}); {} entries could still be read and were kept{}, and {}", _path,
             problem, salvaged.values.size(), dropped, kept);
  // The log above reads the size of salvaged.values, so this move has to follow it.
  _values = std::move(salvaged.values);
  // The next Save replaces the damaged file with the values recovered.
  _dirty = true;
}

void Settings::KeepCopyOfRejected(const std::vector<std::string>& rejected) {
  fs::path aside = FreeSidePath(_path, CorruptSuffix);
  std::error_code ec;
  fs::copy_file(_path, aside, ec);
  std::string kept = ec ? fmt::format("no copy could be kept ({})", ec.message())
                        : fmt::format("the original file was copied to {}", aside.string());
  Log::Error(
      "Settings file {} has entries that cannot be read ({}); they were dropped, the other values were kept, "
      "and {}",
      _path, fmt::join(rejected, "; "), kept);
  // Without this the bad entries would stay in the file, and every load would reject them and make
  // another copy.
  _dirty = true;
}

// The type must match exactly, with no conversion: GetFloat on a stored int 1 gives the default.
// The template can live here because only the getters below instantiate it.
template <typename T>
T Settings::Get(const std::string& key, const T& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void Settings::Set(const std::string& key, SettingValue value) {
  // try_emplace gets a copy, so value is still intact for the comparison and the final move when
  // the key exists.
  auto [it, inserted] = _values.try_emplace(key, value);
  if (inserted) {
    _dirty = true;
    return;
  }
  if (!Same(it->second, value)) _dirty = true;
  it->second = std::move(value);
}

int Settings::GetInt(const std::string& key, int defaultValue) const { return Get<int>(key, defaultValue); }
// The argument's type picks the variant alternative, and with it the type name written to the
// file.
void Settings::SetInt(const std::string& key, int value) { Set(key, value); }

float Settings::GetFloat(const std::string& key, float defaultValue) const { return Get<float>(key, defaultValue); }
void Settings::SetFloat(const std::string& key, float value) { Set(key, value); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}
void Settings::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

bool Settings::HasKey(const std::string& key) const { return _values.contains(key); }

void Settings::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) _dirty = true;
}

void Settings::DeleteAll() {
  // Must be checked before the clear; emptying an already empty store is no change.
  if (!_values.empty()) _dirty = true;
  _values.clear();
}

bool Settings::Save() {
  if (!_dirty) return true;
  std::error_code ec;
  // An existing folder is not an error, and with an empty folder name ec stays clear.
  if (!_folder.empty()) fs::create_directories(_folder, ec);
  if (ec) {
    Log::Error("Cannot save settings to {}: cannot create the folder: {}", _path, ec.message());
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(_path, FormatSettings(_values), error)) {
    Log::Error("Cannot save settings to {}: {}", _path, error);
    return false;
  }
  // Cleared only after a successful write, so a failed save can be retried by calling Save again.
  _dirty = false;
  return true;
}

}  // namespace engine
