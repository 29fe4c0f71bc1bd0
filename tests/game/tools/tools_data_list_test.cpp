/*
 * Tests the tool catalogue: the shipped file must load and make sense, lookups must behave, and
 * damaged files must be refused with an exact message. The damaged cases start from the shipped
 * file, change one thing in memory, write the result to a temporary folder and load it from there.
 * They therefore depend on the shipped entries and their order, so a change to that file can mean
 * changing the cases too.
 */
#include "game/tools/tools_data_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tests/game/tools/tools_test_support.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Json ShippedJson() {
  std::ifstream in(ToolsDataList::DefaultPath());
  return Json::parse(in);
}

TEST(ToolsDataListTest, TheShippedCatalogueHasOneSensibleEntryPerKind) {
  ToolsDataList list = ToolsDataList::LoadFile(ToolsDataList::DefaultPath());
  ASSERT_EQ(list.ToolDatas.size(), AllToolTypes.size());
  for (ToolType type : AllToolTypes) {
    SCOPED_TRACE(ToolTypeName(type));
    const ToolData* data = list.GetToolDataByType(type);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->Icon.empty());
    auto value = static_cast<int32_t>(type);
    // The numeric value of a kind decides what its entry holds. Below 128 it must name a template
    // to place, from 128 to 255 it must be a pouring entry, and above that it is neither.
    EXPECT_EQ(!data->SpawnOnUse.empty(), value < 128);
    auto* sand = dynamic_cast<const SandToolData*>(data);
    EXPECT_EQ(sand != nullptr, value >= 128 && value <= 255);
    // The remaining checks concern pouring fields, which other entries do not have.
    if (sand == nullptr) continue;
    EXPECT_EQ(sand->DropCountMin, 25);
    EXPECT_GE(sand->DropCountMax, sand->DropCountMin);
    EXPECT_GT(sand->DropRadius, 0.0F);
    EXPECT_FALSE(sand->Gradient.Keys().empty());
  }
  EXPECT_FALSE(list.GetToolDataByType(ToolType::Eraser)->ShowUseCount);
  auto grainOf = [&](ToolType type) {
    // Casting to a reference throws std::bad_cast if the entry is not a pouring one, so a wrong
    // entry type fails the test instead of reading a null pointer.
    return dynamic_cast<const SandToolData&>(*list.GetToolDataByType(type)).GrainType;
  };
  EXPECT_EQ(grainOf(ToolType::Sand), GrainType::Normal);
  EXPECT_EQ(grainOf(ToolType::Water), GrainType::Water);
  EXPECT_EQ(grainOf(ToolType::Lava), GrainType::Lava);
  EXPECT_EQ(grainOf(ToolType::Acid), GrainType::Acid);
}

TEST(ToolsDataListTest, LookupTakesTheFirstEntryOfATypeAndLogsAMissingOne) {
  // Built in code, because LoadFile refuses a type listed twice. The two Bomb entries are told
  // apart by address.
  ToolsDataList list = testing::MakeCatalogue({ToolType::Bomb, ToolType::Sand, ToolType::Bomb});
  EXPECT_EQ(list.GetToolDataByType(ToolType::Bomb), list.ToolDatas[0].get());
  testing::LogLines log;
  EXPECT_EQ(list.GetToolDataByType(ToolType::Lava), nullptr);
  EXPECT_THAT(log.lines, ElementsAre("error: No ToolData for type Lava found"));
}

// One way to damage the catalogue and the message it must produce. The path is left out of the
// expected text because it differs for each run.
struct BrokenCase {
  const char* name;
  std::function<void(Json&)> damage;  // applied to the shipped catalogue; entries 0 Bomb, 4 Sand
  const char* expected;               // after the file's path
};

class ToolsDataListBroken : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id and the counter keep the folders of parallel and repeated runs apart.
    // Removing the folder first clears anything left by an earlier process that had the same id.
    folder = fs::temp_directory_path() /
             ("sandcat-tools-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + GetParam().name);
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_P(ToolsDataListBroken, IsRefusedNamingTheFileTheEntryAndTheField) {
  Json json = ShippedJson();
  GetParam().damage(json);
  std::string path = (folder / "tools.json").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadFile opens the file.
  std::ofstream(path) << json.dump(2);
  try {
    ToolsDataList::LoadFile(path);
    FAIL() << "loaded";
  } catch (const std::runtime_error& error) {
    // The whole text is compared, so any change of wording in the loader has to be made in the
    // cases as well.
    EXPECT_EQ(std::string(error.what()), path + ": " + GetParam().expected);
  }
}

// Returns a reference into the document, so a case can edit or erase fields in place.
Json& Entry(Json& json, size_t index) { return json["ToolDatas"][index]; }

// The tool's name appears in a message once its type has been read: a missing or unknown
// "ToolType" gives just "entry 1" or "entry 0", and later faults give "entry 0 (Bomb)". Allowed
// fields depend on the kind, so "DropRadius" is refused on Bomb though Sand needs it.
// CountsReversed sets the maximum to 10, below the shipped minimum of 25. MissingType erases index
// 7, which must be Lava for the message to match.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsDataListBroken,
    ::testing::Values(
        BrokenCase{"RootIsNotAnObject", [](Json& j) { j = Json::array(); }, "must hold an object with \"ToolDatas\""},
        BrokenCase{"NoEntries", [](Json& j) { j.erase("ToolDatas"); }, "\"ToolDatas\" must be an array"},
        BrokenCase{"EntryIsNotAnObject", [](Json& j) { Entry(j, 2) = 7; }, "entry 2: must be an object"},
        BrokenCase{"MissingField", [](Json& j) { Entry(j, 0).erase("Icon"); }, "entry 0 (Bomb): \"Icon\" is missing"},
        BrokenCase{"MissingToolType", [](Json& j) { Entry(j, 1).erase("ToolType"); },
                   "entry 1: \"ToolType\" is missing"},
        BrokenCase{"WrongTypedFlag", [](Json& j) { Entry(j, 0)["ShowUseCount"] = "yes"; },
                   "entry 0 (Bomb): \"ShowUseCount\" must be true or false"},
        BrokenCase{"UnknownTool", [](Json& j) { Entry(j, 0)["ToolType"] = "Hammer"; },
                   "entry 0: \"ToolType\" names no tool: \"Hammer\""},
        BrokenCase{"TypeListedTwice", [](Json& j) { Entry(j, 1)["ToolType"] = "Bomb"; },
                   "entry 1 (Bomb): \"ToolType\" is listed twice"},
        BrokenCase{"MissingType", [](Json& j) { j["ToolDatas"].erase(7); }, "\"ToolDatas\" has no entry for Lava"},
        BrokenCase{"UnknownField", [](Json& j) { Entry(j, 0)["DropRadius"] = 1; },
                   "entry 0 (Bomb): \"DropRadius\" is not a field of this entry"},
        BrokenCase{"ShortTint",
                   [](Json& j) {
                     // Three components, one short of the four that a colour with alpha needs.
                     Entry(j, 0)["IconTint"] = {1, 1, 1};
                   },
                   "entry 0 (Bomb): \"IconTint\" must be an array of four numbers (r, g, b, a)"},
        BrokenCase{"TemplateMissing", [](Json& j) { Entry(j, 0)["SpawnOnUse"] = ""; },
                   "entry 0 (Bomb): \"SpawnOnUse\" must name the template this tool places"},
        BrokenCase{"TemplateOnASandTool", [](Json& j) { Entry(j, 4)["SpawnOnUse"] = "Bomb"; },
                   "entry 4 (Sand): \"SpawnOnUse\" must be empty for a tool that places nothing"},
        BrokenCase{"MissingPouringField", [](Json& j) { Entry(j, 4).erase("GrainType"); },
                   "entry 4 (Sand): \"GrainType\" is missing"},
        BrokenCase{"UnknownGrain", [](Json& j) { Entry(j, 4)["GrainType"] = "Sandy"; },
                   "entry 4 (Sand): \"GrainType\" names no grain kind: \"Sandy\""},
        BrokenCase{"RadiusNotANumber", [](Json& j) { Entry(j, 4)["DropRadius"] = "big"; },
                   "entry 4 (Sand): \"DropRadius\" must be a number"},
        BrokenCase{"RadiusZero", [](Json& j) { Entry(j, 4)["DropRadius"] = 0; },
                   "entry 4 (Sand): \"DropRadius\" must be above 0"},
        BrokenCase{"CountNotWhole", [](Json& j) { Entry(j, 4)["DropCountMin"] = 2.5; },
                   "entry 4 (Sand): \"DropCountMin\" must be a whole number"},
        BrokenCase{"CountsReversed", [](Json& j) { Entry(j, 4)["DropCountMax"] = 10; },
                   "entry 4 (Sand): \"DropCountMax\" must not be below \"DropCountMin\""},
        BrokenCase{"EmptyGradient", [](Json& j) { Entry(j, 4)["Gradient"] = Json::array(); },
                   "entry 4 (Sand): \"Gradient\" must be a non-empty array of colour keys"},
        BrokenCase{"GradientKeysOutOfOrder", [](Json& j) { Entry(j, 4)["Gradient"][2]["Time"] = 0.25; },
                   "entry 4 (Sand): \"Gradient[2].Time\" must not come before the key above"},
        BrokenCase{"GradientColourOutOfRange", [](Json& j) { Entry(j, 4)["Gradient"][1]["Color"][0] = 1.5; },
                   "entry 4 (Sand): \"Gradient[1].Color\" components must lie in 0..1"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ToolsDataListTest, UnreadableFilesAreRefusedNamingTheFile) {
  fs::path folder = fs::temp_directory_path() / ("sandcat-tools-unreadable-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string missing = (folder / "none.json").string();
  std::string garbled = (folder / "garbled.json").string();
  // The array and the object are never closed, so the file opens but does not parse. This
  // separates the parse error from the missing file above.
  std::ofstream(garbled) << "{\"ToolDatas\": [";
  // The inner catch checks the message and throws again, so EXPECT_THROW can still check the type.
  // If nothing were thrown, the inner check would be skipped and EXPECT_THROW would report the
  // failure.
  EXPECT_THROW(
      {
        try {
          ToolsDataList::LoadFile(missing);
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), missing + ": cannot open file");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(
      {
        try {
          ToolsDataList::LoadFile(garbled);
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), garbled + ": not valid JSON");
          throw;
        }
      },
      std::runtime_error);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace game
