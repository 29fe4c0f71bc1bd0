#include "engine/i18n/string_table_file.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::json;

class Reader {
 public:
  Reader(const std::string& path, StringTableFile& out) : _path(path), _out(out) {}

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    StringTableFile result;
    result.Problems.push_back(fmt::format("Strings file {}: cannot be opened", path));
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    StringTableFile result;
    result.Problems.push_back(fmt::format("Strings file {}: cannot be read", path));
    return result;
  }
  return Parse(text.str(), path, localeCode);
}

StringTableFile StringTableFile::Parse(const std::string& text, const std::string& path,
                                       const std::string& localeCode) {
  StringTableFile result;
  Reader reader(path, result);
  Json root;
  try {
    // The parser also refuses ill-formed UTF-8 inside strings.
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // Parse errors, and numbers beyond any double ("1e999"), which the library reports apart.
    reader.Problem("not valid JSON: {}", e.what());
    return result;
  }
  if (reader.ReadHeader(root, localeCode)) reader.ReadTables(root.at("tables"));
  return result;
}

}  // namespace engine
