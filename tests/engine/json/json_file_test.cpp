/*
 * Checks reading a file as raw bytes, parsing text into JSON with a located error, and loading a
 * file with both steps joined, where a failure becomes a thrown JsonError. The fixture gives the
 * tests a scratch folder, cleared before use and removed afterwards, into which Write puts the
 * input files. Refusal turns the thrown message into a string, so that it can be compared whole.
 */
#include "engine/json/json_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/json_element.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct JsonFileTest : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("sandcat_json_file_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Refusal(const std::string& path, const JsonFileWords& words = {}) {
    try {
      LoadJsonFile(path, words);
    } catch (const JsonError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(JsonFileTest, AFileIsReadByteForByteAndAFolderOrAMissingFileIsNamedAsSuch) {
  std::string text;
  // The explicit length keeps the final zero byte, which would otherwise end the string at 13
  // bytes.
  std::string bytes("{\"a\": \"\xC3\xA9\"}\r\n\0", 14);
  EXPECT_EQ(ReadFileText(Write("a.json", bytes), text), FileReadStatus::Read);
  EXPECT_EQ(text, bytes);
  EXPECT_EQ(ReadFileText(dir.string(), text), FileReadStatus::Folder);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(ReadFileText((dir / "none.json").string(), text), FileReadStatus::CannotOpen);
}

TEST_F(JsonFileTest, AParseErrorSaysWhereTheParserStopped) {
  auto parsed = ParseJsonText("{\n  \"a\": 1,\n  \"b\": ]\n}");
  ASSERT_TRUE(parsed.error);
  EXPECT_TRUE(parsed.error->syntax);
  EXPECT_TRUE(parsed.value.is_discarded());
  EXPECT_EQ(parsed.error->byte, 20U);
  EXPECT_EQ(parsed.error->line, 3U);
  EXPECT_EQ(parsed.error->column, 8U);
  EXPECT_EQ(parsed.error->SyntaxDetail().rfind("syntax error while parsing value", 0), 0U) << parsed.error->what;
  EXPECT_EQ(parsed.error->Reason().find("[json.exception"), std::string::npos);

  auto truncated = ParseJsonText("");
  ASSERT_TRUE(truncated.error);
  EXPECT_EQ(truncated.error->line, 1U);
  EXPECT_EQ(truncated.error->column, 1U);
}

TEST_F(JsonFileTest, ANumberBeyondAnyDoubleAndBrokenUtf8AreRefusedToo) {
  auto overflow = ParseJsonText("[3e999]");
  ASSERT_TRUE(overflow.error);
  EXPECT_FALSE(overflow.error->syntax);
  EXPECT_EQ(overflow.error->Reason(), "number overflow parsing '3e999'");
  // The literal is split because the c of "cked" is a hex digit and would be read as part of the
  // escape.
  auto utf8 = ParseJsonText("[\"Lo\xFF" "cked\"]");
  ASSERT_TRUE(utf8.error);
  EXPECT_TRUE(utf8.error->syntax);
  auto ordered = ParseJsonText<nlohmann::ordered_json>(R"({"b": 1, "a": 2})");
  ASSERT_FALSE(ordered.error);
  EXPECT_EQ(ordered.value.begin().key(), "b") << "the file's order is kept where a loader asks for it";
}

TEST_F(JsonFileTest, LoadingRefusesInTheLoadersWords) {
  EXPECT_EQ(Refusal((dir / "none.json").string()), (dir / "none.json").string() + ": cannot open file");
  std::string broken = Write("broken.json", "{\"a\": ");
  EXPECT_EQ(Refusal(broken), broken + ": not valid JSON");
  EXPECT_EQ(Refusal(broken, {.cannotOpen = "cannot be read", .notJson = "is not valid JSON"}), broken + ": is not valid JSON");
  EXPECT_EQ(Refusal(dir.string()), dir.string() + ": not valid JSON") << "a folder holds no JSON";
  EXPECT_EQ(LoadJsonFile(Write("good.json", "{\"a\": [1]}"))["a"][0], 1);
}

}  // namespace
}  // namespace engine
