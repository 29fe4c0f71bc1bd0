// One locale's strings file, content/strings/<code>.json, read into its string tables:
//
//   {
//     "locale": "de",
//     "tables": {
//       "Main": {"LEVEL": "Level", "UNDO": "Rückgängig"}
//     }
//   }
//
// "locale" must be the file's own code, which catches a file copied for a new language and not
// edited. Texts are UTF-8 and never empty; a key is never empty and holds no "]", because a
// bracketed template key could never reach it.
//
// Problems never throw. A file that cannot be used as a whole (missing, not JSON, wrong shape)
// gives no tables; a bad table or entry is left out and the rest is kept. Every problem is one
// line naming the file.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using StringTable = std::unordered_map<std::string, std::string>;   // key -> text
using StringTables = std::unordered_map<std::string, StringTable>;  // table name -> table

struct StringTableFile {
  StringTables Tables;
  std::vector<std::string> Problems;

  static StringTableFile Load(const std::string& path, const std::string& localeCode);
  // The same from text already read; path only names the file in problems.
  static StringTableFile Parse(const std::string& text, const std::string& path, const std::string& localeCode);
};

}  // namespace engine
