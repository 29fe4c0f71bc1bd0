// The shipped level list teaches each tool where a player first meets it: a tool's tutorial clip
// plays on the first level whose toolbox offers it, so that level must be the one built around
// the tool, and its entry says so in "Teaches" (a name or a list of names).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path LevelsFolder = fs::path(SANDCAT_CONTENT_DIR) / "levels";

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in, nullptr, false);
}

std::set<std::string> Taught(const Json& entry) {
  std::set<std::string> names;
  if (!entry.contains("Teaches")) return names;
  const Json& teaches = entry["Teaches"];
  if (teaches.is_string()) names.insert(teaches.get<std::string>());
  for (const Json& t : teaches.is_array() ? teaches : Json::array()) names.insert(t.get<std::string>());
  return names;
}

// The tools a level's toolbox holds; the game adds the eraser wherever there is sand.
std::set<std::string> Offered(const Json& level) {
  std::set<std::string> names;
  for (const Json& t : level["tools"]) names.insert(t["ToolType"].get<std::string>());
  if (names.contains("Sand")) names.insert("Eraser");
  return names;
}

TEST(LevelCurveTest, EachToolIsTaughtOnTheFirstLevelThatOffersIt) {
  Json list = ReadJson(LevelsFolder / "levels.json");
  ASSERT_TRUE(list.is_object() && list["Levels"].is_array());
  std::map<std::string, int> firstOffered;
  std::map<std::string, int> taughtAt;
  for (size_t id = 0; id < list["Levels"].size(); ++id) {
    const Json& entry = list["Levels"][id];
    if (entry.is_null()) continue;
    Json level = ReadJson(LevelsFolder / entry["LevelReference"].get<std::string>());
    ASSERT_TRUE(level.is_object()) << entry["LevelReference"];
    for (const std::string& tool : Offered(level)) firstOffered.emplace(tool, static_cast<int>(id));
    for (const std::string& tool : Taught(entry)) {
      EXPECT_TRUE(taughtAt.emplace(tool, static_cast<int>(id)).second)
          << tool << " is taught twice: by level " << taughtAt[tool] << " and level " << id;
      EXPECT_TRUE(Offered(level).contains(tool)) << "level " << id << " teaches " << tool << " without offering it";
    }
  }
  for (const auto& [tool, id] : firstOffered) {
    ASSERT_TRUE(taughtAt.contains(tool)) << "no level teaches " << tool << ", first offered by level " << id;
    EXPECT_EQ(taughtAt[tool], id) << tool << " is first offered by level " << id << ", where its clip plays";
  }
}

}  // namespace
