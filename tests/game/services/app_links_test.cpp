// The addresses of the privacy page and the store page, as content gives them.
#include "game/services/app_links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

using ::testing::HasSubstr;

TEST(AppLinksTest, TheShippedPrivacyPageIsAFileOfTheGameAndTheStoreAnAddress) {
  AppLinks links = AppLinks::LoadFile(AppLinks::DefaultPath());
  std::string prefix = "file://";
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with the prefix.
  ASSERT_EQ(links.PrivacyPolicyUrl().rfind(prefix, 0), 0U) << links.PrivacyPolicyUrl();
  std::filesystem::path page = links.PrivacyPolicyUrl().substr(prefix.size());
  EXPECT_EQ(page.filename(), "privacy.html");
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_EQ(links.StoreUrl().rfind("https://", 0), 0U) << links.StoreUrl();
}

// One file content that must be refused, and a part of the message it must be refused with.
struct BrokenCase {
  const char* text;
  const char* problem;
};

TEST(AppLinksTest, ABrokenFileIsRefusedNamingTheFileAndTheField) {
  progress_testing::TempFolder folder("sandcat_app_links");
  // In these raw strings \n stays two characters, so the file is valid JSON and the line break
  // appears only in the decoded value. The last text breaks off after the colon.
  const BrokenCase cases[] = {
      {R"({"store": "https://x"})", "\"privacyPolicy\" is missing"},
      {R"({"privacyPolicy": 3, "store": "https://x"})", "\"privacyPolicy\" must be an address or a file name"},
      {R"({"privacyPolicy": "gone.html", "store": "https://x"})", "gone.html, which does not exist"},
      {R"({"privacyPolicy": "https://a", "store": ""})", "\"store\" is empty"},
      {R"({"privacyPolicy": "https://a", "store": "https://x\n--y"})", "\"store\" holds a control character"},
      {R"(["https://a"])", "must be an object"},
      {R"({"privacyPolicy": )", "is not valid JSON"},
  };
  std::string path = folder.File("links.json");
  for (const BrokenCase& c : cases) {
    progress_testing::WriteFile(path, c.text);
    // The message is examined, so the exception is caught by hand. One of another type would leave
    // the test and fail it.
    try {
      AppLinks::LoadFile(path);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(path)) << c.text;
      EXPECT_THAT(e.what(), HasSubstr(c.problem)) << c.text;
    }
  }
  // The page has to be there before loading, since a missing one is refused.
  progress_testing::WriteFile(folder.File("page.html"), "<p>hi</p>");
  progress_testing::WriteFile(path, R"({"privacyPolicy": "page.html", "store": "market://details?id=a.b"})");
  AppLinks links = AppLinks::LoadFile(path);
  // A bare file name is resolved against the folder of the links file and becomes a full file
  // address.
  EXPECT_EQ(links.PrivacyPolicyUrl(), "file://" + folder.File("page.html"));
  EXPECT_EQ(links.StoreUrl(), "market://details?id=a.b") << "a store build's own scheme is kept";
}

}  // namespace
}  // namespace game
