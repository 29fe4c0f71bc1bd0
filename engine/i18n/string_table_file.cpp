/*
 * Reads one locale's JSON strings into tables and collects problems as text. Load turns a file
 * that cannot be opened or read into a single problem and otherwise passes the text on to Parse.
 * Parse has a Reader check the header first and read the tables only if that holds, so a file with
 * the wrong locale code adds no texts at all. The Reader writes straight into the result that
 * Parse returns.
 */
#include "engine/i18n/string_table_file.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/json/json_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

class Reader {
 public:
  // Keeps references only, so the path and the result must outlive the reader, as they do in
  // Parse.
  Reader(const std::string& path, StringTableFile& out) : _path(path), _out(out) {}

  // The inner format call fills in the message and the outer one puts the file in front, so
  // callers need not name it.
  template <typename... Args>
  void Problem(fmt::format_string<Args...> format, Args&&... args) {
    _out.Problems.push_back(
        fmt::format("Strings file {}: {}", _path, fmt::format(format, std::forward<Args>(args)...)));
  }

  // False when the file as a whole is unusable.
  bool ReadHeader(const Json& root, const std::string& localeCode) {
    if (!root.is_object()) {
      Problem("the top level must be an object with \"locale\" and \"tables\"");
      return false;
    }
    // An unknown field is reported but does not fail the header, so the tables are still read.
    for (const auto& [name, value] : root.items())
      if (name != "locale" && name != "tables") Problem("unknown field \"{}\" is ignored", name);
    auto locale = root.find("locale");
    if (locale == root.end() || !locale->is_string()) {
      Problem("\"locale\" must be the locale's code as a string, \"{}\"", localeCode);
      return false;
    }
    if (locale->get<std::string>() != localeCode) {
      Problem("\"locale\" is \"{}\" but the file belongs to \"{}\"", locale->get<std::string>(), localeCode);
      return false;
    }
    auto tables = root.find("tables");
    if (tables == root.end() || !tables->is_object()) {
      Problem("\"tables\" must be an object of string tables");
      return false;
    }
    return true;
  }

  void ReadTables(const Json& tables) {
    for (const auto& [name, table] : tables.items()) {
      if (!table.is_object()) {
        Problem("table \"{}\" must be an object of key and text pairs; it is left out", name);
        continue;
      }
      // Made before the entries are checked, so a table whose entries are all left out still
      // exists, empty.
      StringTable& entries = _out.Tables[name];
      for (const auto& [key, text] : table.items())
        if (IsValidEntry(name, key, text)) entries.emplace(key, text.get<std::string>());
    }
  }

 private:
  bool IsValidEntry(const std::string& table, const std::string& key, const Json& text) {
    if (key.empty()) {
      Problem("table \"{}\" has an empty key; it is left out", table);
      return false;
    }
    if (key.find(']') != std::string::npos) {
      Problem("key \"{}\" in table \"{}\" holds \"]\", which no template can reach; it is left out", key, table);
      return false;
    }
    if (!text.is_string()) {
      Problem("entry \"{}\" in table \"{}\" must be a string, not {}; it is left out", key, table, text.type_name());
      return false;
    }
    // An empty text would count as found in a lookup and hide the English one; leaving it out lets
    // the fallback work.
    if (text.get_ref<const std::string&>().empty()) {
      Problem("entry \"{}\" in table \"{}\" is empty; it is left out", key, table);
      return false;
    }
    return true;
  }

  const std::string& _path;
  StringTableFile& _out;
};

}  // namespace

StringTableFile StringTableFile::Load(const std::string& path, const std::string& localeCode) {
  std::string text;
  FileReadStatus status = ReadFileText(path, text);
  if (status == FileReadStatus::CannotOpen || status == FileReadStatus::CannotRead) {
    StringTableFile result;
    const char* problem = status == FileReadStatus::CannotOpen ? "cannot be opened" : "cannot be read";
    result.Problems.push_back(fmt::format("Strings file {}: {}", path, problem));
    return result;
  }
  // A folder reads as no text, which is no JSON.
  return Parse(text, path, localeCode);
}

StringTableFile StringTableFile::Parse(const std::string& text, const std::string& path,
                                       const std::string& localeCode) {
  StringTableFile result;
  Reader reader(path, result);
  // Parse errors, and numbers beyond any double ("1e999"), which the library reports apart.
  JsonParseResult parsed = ParseJsonText(text);
  if (parsed.error) {
    reader.Problem("not valid JSON: {}", parsed.error->what);
    return result;
  }
  // The call to at cannot throw here, as ReadHeader has just found "tables" to be an object.
  if (reader.ReadHeader(parsed.value, localeCode)) reader.ReadTables(parsed.value.at("tables"));
  return result;
}

}  // namespace engine
