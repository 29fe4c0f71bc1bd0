/*
 * Checks that a report stays parseable JSON, with its other fields intact, when a logged error
 * holds a byte that is not valid UTF-8.
 */
#include "app/run_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace app {
namespace {

TEST(RunReportTest, AnErrorLineThatIsNotUtf8StillGivesAWholeReport) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("sandcat_report_" + std::to_string(::getpid()));
  RunReport report;
  report.Set("screen", "title");
  engine::Log::Error("{}", "strings.json: a stray \xff byte");
  ASSERT_TRUE(report.Write(path.string()));
  std::ifstream in(path);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(path);
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << text;
  EXPECT_EQ(parsed["screen"], "title");
  ASSERT_EQ(parsed["errors"].size(), 1U);
  // The byte 0xFF never occurs in UTF-8; the report holds U+FFFD, the replacement character, in
  // its place, encoded as EF BF BD.
  EXPECT_EQ(parsed["errors"][0], "strings.json: a stray \xef\xbf\xbd byte");
}

}  // namespace
}  // namespace app
