/*
 * Loads the shipped cat rig and then a series of broken ones, each written to a temporary file
 * because the loader is tested through its path. A broken rig must throw std::runtime_error with
 * both the path and the faulty field in the message.
 */
#include "game/level/objects/cat_rig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// The name depends only on the process id, so each call replaces the previous rig and one removal
// at the end is enough.
std::string WriteRig(const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("sandcat_cat_rig_" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << text;
  return path.string();
}

TEST(CatRigTest, TheShippedRigLoadsWithEveryPartInTheDrawOrder) {
  CatRig rig = CatRig::Load(CatRig::DefaultPath());
  // Without parts the loop below would check nothing.
  ASSERT_FALSE(rig.parts.empty());
  EXPECT_GT(rig.pixelsPerUnit, 0.0F);
  for (const auto& part : rig.parts)
    EXPECT_NE(std::find(rig.drawOrder.begin(), rig.drawOrder.end(), part.name), rig.drawOrder.end()) << part.name;
}

// Every fault names the file and the field, never a bare JSON library message.
TEST(CatRigTest, ABrokenRigIsRefusedNamingTheFileAndTheField) {
  // A valid part, so that in the draw order cases only the draw order is at fault.
  const std::string part = R"({"name": "Body", "size": [4, 4], "pivot": [0.5, 0.5], "offset": [0, 0]})";
  struct Case {
    std::string text;
    const char* expected;
  };
  // The faults cover the wrong type at the top level, a zero scale, an object in place of an
  // array, a pair with one number, and a draw order that is no list or holds something other than
  // a name.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"pixelsPerUnit": 0, "parts": []})", "\"pixelsPerUnit\" must be a positive number"},
      {R"({"pixelsPerUnit": 100, "parts": {}})", "\"parts\" must be an array"},
      {R"({"pixelsPerUnit": 100, "parts": [{"name": "Body", "size": [4], "pivot": [0, 0], "offset": [0, 0]}]})",
       "\"size\" must be a pair of numbers"},
      {R"({"pixelsPerUnit": 100, "parts": [{"name": "Body", "face": 3, "size": [4, 4], "pivot": [0, 0], "offset": [0, 0]}]})",
       "\"face\" must be a string"},
      {R"({"pixelsPerUnit": 100, "parts": [)" + part + R"(], "drawOrder": "Body"})", "\"drawOrder\" must list part names"},
      {R"({"pixelsPerUnit": 100, "parts": [)" + part + R"(], "drawOrder": ["Body", 7]})", "\"drawOrder\" must list part names"},
  };
  std::string path;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    path = WriteRig(c.text);
    try {
      CatRig::Load(path);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& ex) {
      std::string message = ex.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace game
