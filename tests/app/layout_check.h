// Reads the layout table (layout.txt) and checks the include lines of a source tree against it:
// a file includes its own folder and the folders listed before its own, a folder's internal part
// is included only by that folder, a library listed as "only PREFIX in FOLDER" only there, and
// every folder holding sources is listed.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layout {

struct Table {
  // Bottom up, as the table lists them.
  std::vector<std::string> folders;
  // Include prefix (inside <...>) to the one folder that may use it.
  std::map<std::string, std::string> onlyIn;

  // Throws std::runtime_error naming the source, the line and what is wrong with it.
  static Table Parse(const std::string& text, const std::string& sourceName);
  static Table Load(const std::filesystem::path& path);

  // Place in the order, an internal part sharing its folder's; -1 when not listed.
  int Rank(const std::string& folder) const;
};

struct Violation {
  std::string file;  // relative to the checked root; a folder for an unlisted folder
  int line = 0;      // 0 for a folder
  std::string message;
};

// Checks every source file under root's engine/, game/ and app/.
std::vector<Violation> Check(const std::filesystem::path& root, const Table& table);

}  // namespace layout
