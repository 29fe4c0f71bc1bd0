// Every screen at the largest text size in every language, through the real program: a route
// reaches the screen, and the debug panel's check names each text whose laid-out lines run past
// their box. The table is routes (screens) times languages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/tutorials_seen.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Check = R"("debug": "CheckTextFit")";

struct Route {
  const char* name;
  const char* arguments;
  // The actions, each check written as {"frame": N, CHECK}.
  std::vector<std::string> actions;
  // A player who has seen the tutorials, or one who meets a tool's clip first.
  bool tutorialsSeen = true;
  // A level file cut short, so its level cannot be loaded.
  bool brokenLevel = false;
};

std::string At(int frame, const std::string& action) {
  return "{\"frame\": " + std::to_string(frame) + ", " + action + "}";
}

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      // The hint under the title shows once the title has settled.
      {"Title", "", {At(30, Check), At(130, Check)}},
      // The map's bar holds icons only; its level numbers are drawn in the world, on their badges.
      {"MapAndLevelStartPopup", "--screen map", {At(30, R"("mapButton": 0)"), At(70, Check)}},
      {"Options", "--screen map", {At(30, R"("button": "Options")"), At(60, Check)}},
      {"LevelButtonsToolboxAndMissions", "--level 7", {At(30, Check), At(40, R"("button": "Tasks")"), At(80, Check)}},
      {"CompletedPopup", "--level 3", {At(40, R"("debug": "CompleteLevel")"), At(160, Check)}},
      {"OptionsInALevel", "--level 0", {At(30, R"("button": "Home")"), At(60, Check)}},
      {"StoryBrowserAndStory",
       "--screen map",
       {At(20, R"("button": "Story")"), At(50, Check), At(60, R"("button": "Intro")"), At(130, Check), At(330, Check)}},
      {"RatingPrompt", "", {At(5, R"("debug": "FinalCutsceneTest")"), At(40, R"("tap": "title")"), At(100, Check)}},
      // The bar's slot numbers, then its status line once a scene is saved.
      {"Sandbox", "--sandbox", {At(30, Check), At(40, R"("sandbox": "Save")"), At(60, Check)}},
      {"SandboxFromTheMap", "--screen map", {At(20, R"("button": "Sandbox")"), At(70, Check)}},
      // Three runs stopped, the hint played, then the level won: the popup says the hint was used.
      {"HintUsed", "--level 3",
       {At(40, R"("button": "Start")"), At(70, R"("button": "Stop")"), At(90, R"("button": "Start")"),
        At(120, R"("button": "Stop")"), At(140, R"("button": "Start")"), At(170, R"("button": "Stop")"),
        At(200, R"("button": "Hint")"), At(240, Check), At(600, R"("debug": "CompleteLevel")"), At(720, Check)}},
      {"LevelLoadFailed", "--level 1", {At(40, Check)}, true, true},
      {"TutorialCaption", "--level 0", {At(40, Check), At(120, Check)}, false},
  };
  return routes;
}

const char* const Languages[] = {"en", "de", "es", "fr", "it", "pl", "pt-BR", "ru", "tr", "uk"};

struct TextFitScenarioTest : ::testing::TestWithParam<std::tuple<size_t, const char*>> {
  const Route& route = Routes()[std::get<0>(GetParam())];
  std::string language = std::get<1>(GetParam());
  fs::path dir = fs::temp_directory_path() /
                 ("sandcat_text_fit_" + std::string(route.name) + "_" + language + "_" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
  }
  void TearDown() override { fs::remove_all(dir); }

  void SeedSettings() const {
    nlohmann::json values = route.tutorialsSeen ? TutorialsSeenValues() : nlohmann::json::object();
    for (const char* key : {"IntroScreenDisplayed", "Outro1ScreenDisplayedKey", "Outro2ScreenDisplayedKey"})
      values[key] = {{"type", "int"}, {"value", 1}};
    values["LanguageId"] = {{"type", "string"}, {"value", language}};
    values["TextSize"] = {{"type", "int"}, {"value", 150}};
    std::ofstream(dir / "settings" / "settings.json") << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  // A copy of the content with level 1's file cut short.
  std::string BrokenContent() const {
    fs::path content = dir / "content";
    fs::copy(SANDCAT_CONTENT_DIR, content, fs::copy_options::recursive);
    std::string level = Read(content / "levels" / "level_01.json");
    std::ofstream(content / "levels" / "level_01.json", std::ios::trunc) << level.substr(0, 120);
    return " --content " + content.string();
  }

  int Play() {
    SeedSettings();
    std::string script = "{\"actions\": [";
    int checks = 0;
    for (size_t i = 0; i < route.actions.size(); ++i) {
      script += (i > 0 ? ", " : "") + route.actions[i];
      if (route.actions[i].find(Check) != std::string::npos) ++checks;
    }
    std::ofstream(dir / "script.json") << script << "]}";
    std::string content = route.brokenLevel ? BrokenContent() : "";
    std::string command = std::string(SANDCAT_BINARY) + " --headless --lockstep --settings " +
                          (dir / "settings").string() + content + " " + route.arguments + " --replay " +
                          (dir / "script.json").string() + " --report " + (dir / "report.json").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "out.txt");
    return checks;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

TEST_P(TextFitScenarioTest, EveryTextFitsItsBoxAtTheLargestSize) {
  int checks = Play();
  nlohmann::json report = nlohmann::json::parse(Read(dir / "report.json"));
  EXPECT_EQ(report["accessibility"]["textSize"], 150);
  EXPECT_EQ(report["language"], language);
  std::string overflowing;
  for (const auto& error : report["errors"])
    if (error.get<std::string>().find("runs past its box") != std::string::npos)
      overflowing += error.get<std::string>() + "\n";
  EXPECT_EQ(overflowing, "");
  // Each check ran, on the screen its route reached.
  std::string log = Read(dir / "out.txt");
  EXPECT_EQ(Count(log, " texts on screen fit their boxes at 150 %"), checks) << report["errors"].dump();
  EXPECT_EQ(Count(log, "All 0 texts"), 0) << "a check found no text on screen";
  if (!route.brokenLevel) {
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
  }
}

INSTANTIATE_TEST_SUITE_P(ScreensTimesLanguages, TextFitScenarioTest,
                         ::testing::Combine(::testing::Range<size_t>(0, Routes().size()),
                                            ::testing::ValuesIn(Languages)),
                         [](const ::testing::TestParamInfo<TextFitScenarioTest::ParamType>& param) {
                           std::string language = std::get<1>(param.param);
                           for (char& c : language)
                             if (c == '-') c = '_';
                           return std::string(Routes()[std::get<0>(param.param)].name) + "_" + language;
                         });

}  // namespace
