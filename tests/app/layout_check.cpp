/*
 * Parses the layout table into an ordered list of folders plus library restrictions, then scans
 * source files for include lines that break it. Table::Parse refuses an inconsistent table up
 * front, so the checks can rely on its order. Check walks the trees, reports folders without a
 * rank and hands the files of listed folders to CheckFile, which sends each include to the quoted
 * or the angle-bracket rule. Both rules return an empty string for an include that passes.
 */
#include "tests/app/layout_check.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

// GCC 12 with sanitizers reports a false "may be used uninitialized" deep inside std::regex.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#pragma GCC diagnostic pop

namespace layout {
namespace {

namespace fs = std::filesystem;

// Serves twice: these are the trees Check walks, and a quoted include that leads outside them is
// not judged.
const std::vector<std::string> CheckedTops{"engine", "game", "app"};
// The leading slash makes the match a whole folder name, so "engine/myinternal" is an ordinary
// folder.
constexpr const char* InternalSuffix = "/internal";

bool IsSource(const fs::path& path) {
  static const std::set<std::string> extensions{".h", ".hpp", ".cpp", ".cc", ".inl"};
  return extensions.contains(path.extension().string());
}

bool IsInternal(const std::string& folder) {
  return folder.size() > std::string(InternalSuffix).size() && folder.ends_with(InternalSuffix);
}

// Strips one suffix: "engine/low/internal" gives "engine/low", and any other folder comes back
// unchanged.
std::string Owner(const std::string& folder) {
  return IsInternal(folder) ? folder.substr(0, folder.size() - std::string(InternalSuffix).size()) : folder;
}

std::string FolderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

// The slash is added before comparing so that a sibling such as "game2/x" does not count as being
// under "game".
bool UnderCheckedTop(const std::string& folder) {
  return std::any_of(CheckedTops.begin(), CheckedTops.end(),
                     [&](const std::string& top) { return folder == top || folder.starts_with(top + "/"); });
}

// What is wrong with the include of `included` from `from`, or nothing.
std::string QuotedIncludeProblem(const Table& table, const std::string& from, const std::string& included) {
  std::string to = FolderOf(included);
  // A bare name such as "d.h" has no folder part and is taken as the includer's own folder.
  if (to.empty() || to == from) return "";
  if (!UnderCheckedTop(to)) return "";
  int toRank = table.Rank(to);
  if (toRank < 0) return from + " includes " + to + " (" + included + "), which the table does not list";
  // This has to be tested apart from the order. An internal part shares its owner's rank, so from
  // a higher folder it would pass the rank test below.
  if (IsInternal(to) && Owner(to) != Owner(from))
    return from + " includes " + to + " (" + included + "), the private part of " + Owner(to);
  // Equal ranks pass, which lets a folder and its internal part include each other. The includer
  // has a rank of its own, because Check skips files in unlisted folders.
  if (toRank > table.Rank(from))
    return from + " includes " + to + " (" + included + "), which the table lists above it";
  return "";
}

// Matches by prefix, so "SDL" covers both SDL.h and SDL_ttf.h. Comparing the owner lets the
// internal part of the permitted folder use the library too.
std::string AngleIncludeProblem(const Table& table, const std::string& from, const std::string& included) {
  for (const auto& [prefix, folder] : table.onlyIn)
    if (included.starts_with(prefix) && Owner(from) != folder)
      return from + " includes <" + included + ">, which only " + folder + " may include";
  return "";
}

void CheckFile(const fs::path& root, const fs::path& path, const Table& table, std::vector<Violation>& found) {
  // Group 1 is the opening delimiter, which picks the rule, and group 2 the path. The anchor
  // allows just blanks before the #, so an include behind // is not matched.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  // The generic form uses forward slashes on every platform, as the table and the include lines
  // do.
  std::string file = fs::relative(path, root).generic_string();
  std::string from = FolderOf(file);
  std::ifstream in(path);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (!std::regex_search(text, match, include)) continue;
    std::string problem =
        match[1] == "\"" ? QuotedIncludeProblem(table, from, match[2]) : AngleIncludeProblem(table, from, match[2]);
    if (!problem.empty()) found.push_back({file, line, problem});
  }
}

}  // namespace

Table Table::Parse(const std::string& text, const std::string& sourceName) {
  Table table;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first.starts_with("#")) continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + why);
    };
    if (first == "only") {
      std::string prefix, in, folder;
      // The third word must be exactly "in". With "only SDL engine/a" the folder lands in that
      // place and the row is refused.
      if (!(words >> prefix >> in >> folder) || in != "in") fail("expected \"only PREFIX in FOLDER\"");
      table.onlyIn[prefix] = folder;
      continue;
    }
    // The purpose must be there but is not stored.
    std::string purpose;
    std::getline(words >> std::ws, purpose);
    if (purpose.empty()) fail("folder " + first + " has no purpose");
    // Rank sees just the rows read so far, since a folder is added after its checks. That is what
    // makes the next check one of order: an internal part must follow its owner.
    if (table.Rank(first) >= 0) fail("folder " + first + " is listed twice");
    if (IsInternal(first) && table.Rank(Owner(first)) < 0) fail(first + " comes before " + Owner(first));
    table.folders.push_back(first);
  }
  // Waits until every row is read, because an "only" row may stand above the folder it names.
  for (const auto& [prefix, folder] : table.onlyIn)
    if (table.Rank(folder) < 0)
      throw std::runtime_error(sourceName + ": \"only " + prefix + "\" names " + folder + ", which is not listed");
  return table;
}

Table Table::Load(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string());
}

int Table::Rank(const std::string& folder) const {
  auto at = std::find(folders.begin(), folders.end(), Owner(folder));
  if (at == folders.end()) return -1;
  // An internal part needs its own row even when its owner is listed. With rows engine/low,
  // engine/low/internal, game/high the ranks are 0, 0 and 2; the gap does no harm, as ranks are
  // just compared.
  if (IsInternal(folder) && std::find(folders.begin(), folders.end(), folder) == folders.end()) return -1;
  return static_cast<int>(at - folders.begin());
}

std::vector<Violation> Check(const fs::path& root, const Table& table) {
  std::vector<Violation> found;
  std::set<std::string> unlisted;
  for (const std::string& top : CheckedTops) {
    // A missing top is skipped, since the recursive iterator would throw on it.
    if (!fs::is_directory(root / top)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::string folder = FolderOf(fs::relative(path, root).generic_string());
      if (table.Rank(folder) < 0) {
        // insert reports true for a new entry, so a folder with many files is named once.
        if (unlisted.insert(folder).second) found.push_back({folder, 0, "folder " + folder + " is not in the table"});
        continue;
      }
      CheckFile(root, path, table, found);
    }
  }
  return found;
}

}  // namespace layout
