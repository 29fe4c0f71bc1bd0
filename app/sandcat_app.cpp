#include "app/sandcat_app.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/frame_timings.h"
#include "app/run_report.h"
#include "app/session_report.h"
#include "app/tutorial_recipe.h"
#include "engine/audio/audio_device.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/action_script.h"
#include "engine/input/action_script_player.h"
#include "engine/json/json_file.h"
#include "engine/platform/platform.h"
#include "game/composition/engine_host.h"
#include "game/level/loading/levels_list.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/scripting/level_script_actions.h"
#include "game/scripting/overlay_script_actions.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/shell/flow/screens.h"
#include "game/shell/ui_gallery.h"

namespace app {
namespace {

constexpr uint64_t LockstepSeed = 20261223;

// A headless run (the demo, a check by hand) never touches the player's progress: without
// --settings it keeps its settings in a fresh folder of its own, gone when the run ends.
struct SettingsFolder {
  explicit SettingsFolder(const CommandLine& line) {
    if (line.settingsFolder) {
      path = *line.settingsFolder;
    } else if (line.headless || line.recordTutorial) {
      path = (std::filesystem::temp_directory_path() / ("sandcat_run_" + std::to_string(::getpid()))).string();
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
      temporary = true;
    } else {
      path = engine::Platform::PreferencesFolder();
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
  }
  ~SettingsFolder() {
    if (!temporary) return;
    engine::Log::SetFile("");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  std::string path;
  bool temporary = false;
};

engine::LoopOptions LoopOptionsFor(const CommandLine& line) {
  engine::LoopOptions options;
  options.lockstep = line.lockstep;
  options.frames = line.frames;
  options.screenshots = line.screenshots;
  options.drawEveryFrame = !line.headless;
  return options;
}

// The demo's second stage: water poured into the pool, sand poured beside a crate, an explosion
// under the floating island, then a block of sand dropped on the crate, which it buries.
constexpr const char* DemoSandboxScript = R"({"actions": [
  {"frame": 20, "key": "4"}, {"frame": 22, "down": [940, 430]}, {"frame": 70, "move": [1010, 430]},
  {"frame": 90, "up": true}, {"frame": 92, "key": "1"}, {"frame": 94, "down": [655, 400]},
  {"frame": 140, "move": [690, 400]}, {"frame": 150, "up": true}, {"frame": 152, "down": [300, 420]},
  {"frame": 153, "up": true}, {"frame": 154, "key": "x"}, {"frame": 175, "down": [730, 250]},
  {"frame": 176, "up": true}, {"frame": 177, "key": "b"}]})";

struct DemoStage {
  const char* name;
  bool sandbox;
  long long frames;
  std::vector<long long> shots;
  // The level played by its recorded solution, or none.
  std::optional<int> level = std::nullopt;
};

constexpr long long DemoTitleFrames = 90;
constexpr long long DemoSandboxFrames = 260;
constexpr long long DemoLevelFrames = 290;
// A first-time player: the bomb's tutorial opens a second after the level, is closed, and the
// level's recorded solution follows, guided by the hand.
constexpr long long DemoTutorialClose = 60;
constexpr long long DemoSolutionDelay = 40;

engine::ActionScript DemoLevelScript() {
  std::string path = engine::ContentFolder() + "/levels/level_00.solution.json";
  // A broken solution leaves the tour without it; the script's own checks still apply to the rest.
  std::string text;
  engine::ReadFileText(path, text);
  nlohmann::json solution = engine::ParseJsonText(text).value;
  nlohmann::json actions = nlohmann::json::array({{{"frame", DemoTutorialClose}, {"popup", "Close"}}});
  if (solution.is_object() && solution["actions"].is_array())
    for (nlohmann::json action : solution["actions"]) {
      if (action.contains("frame") && action["frame"].is_number_integer())
        action["frame"] = action["frame"].get<long long>() + DemoSolutionDelay;
      actions.push_back(action);
    }
  return engine::ActionScript::Parse(nlohmann::json{{"actions", actions}}.dump(), path);
}

// Everything one run of the game holds, torn down in one safe order on every exit path.
struct Session : game::EngineHost {
  Session(const CommandLine& line, const std::string& settingsFolder)
      : EngineHost({line.headless, line.width, line.height, "Sandcat"}, settingsFolder) {}

  // The scene outside the flow the run shows ("sandbox", "gallery"), or empty.
  std::string bareScreen;
};

// The flow's first screen: a level (as the map would start it), the map, or the title.
void ChooseFirstScreen(Session& s, const CommandLine& line) {
  game::GameFlowController& flow = s.installer->Flow();
  if (line.level) {
    int id = *line.level;
    const auto& levels = s.container.Resolve<game::LevelsList>();
    if (levels.Find(id) == nullptr) {
      engine::Log::Error("There is no level {} in {} (it lists {})", id, game::LevelsList::DefaultPath(), levels.Count());
      flow.SetFirstScreen([&flow] { flow.LoadLevelSelect(false); });
      return;
    }
    auto& map = s.container.Resolve<game::LevelSelectScreen>();
    flow.SetFirstScreen([&map, id] { map.LoadLevelByIndex(id); });
  } else if (line.screen == "map") {
    flow.SetFirstScreen([&flow] { flow.LoadLevelSelect(false); });
  }
}

// A tool's tutorial scene, opened as the map would open a level, with the tutorials in recorder
// mode. Throws when the recipe is broken.
void OpenTutorialScene(Session& s, const std::string& toolName) {
  game::ToolType tool = TutorialRecipe::ToolFromName(toolName);
  TutorialRecipe recipe = TutorialRecipe::Load(tool, TutorialRecipe::PathOf(tool));
  game::GameFlowController& flow = s.installer->Flow();
  flow.SetFirstScreen([&flow, level = recipe.SceneLevel(), theme = recipe.theme] { flow.LoadGameWithLevel(level, theme); });
}

void OpenFirstScreen(Session& s, const CommandLine& line) {
  if (!line.gallery.empty()) {
    game::UIGallery::Build(s.scene, s.localization, line.gallery);
    s.bareScreen = "gallery";
    return;
  }
  game::InstallOptions install{line.lockstep, LockstepSeed};
  install.tutorialRecorder = line.recordTutorial.has_value();
  s.Install(install);
  if (line.recordTutorial) {
    OpenTutorialScene(s, *line.recordTutorial);
    return;
  }
  if (line.sandbox) {
    game::GameFlowController& flow = s.installer->Flow();
    flow.SetFirstScreen([&flow] { flow.ShowBareScene(); });
    game::SandboxController::RegisterTemplate(s.templates);
    s.container.Instantiate(s.templates, game::SandboxController::TemplateName, s.scene);
    s.bareScreen = "sandbox";
    return;
  }
  ChooseFirstScreen(s, line);
}

// One run of the game from start-up to its last frame; false when a screenshot failed.
bool RunSession(const CommandLine& line, const std::optional<engine::ActionScript>& script,
                const engine::LoopOptions& options, RunReport& report, std::chrono::steady_clock::time_point started) {
  SettingsFolder folder(line);
  const std::string& settingsFolder = folder.path;
  engine::Log::SetFile((std::filesystem::path(settingsFolder) / "sandcat.log").string());
  if (line.lockstep) engine::Random::Shared().Seed(LockstepSeed);
  // Headless and lockstep runs are silent, so nothing in a replay depends on a sound card.
  std::unique_ptr<engine::AudioDevice> audio = line.headless || line.lockstep
                                                   ? std::make_unique<engine::AudioDevice>(engine::SilentOutput{})
                                                   : std::make_unique<engine::AudioDevice>();
  engine::AudioDevice::SetCurrent(audio.get());
  bool screenshotsOk = false;
  {
    Session session(line, settingsFolder);
    session.debugPanel.SetEnabled(line.debug);
    OpenFirstScreen(session, line);
    session.container.Initialize();
    FrameTimings timings(started, session.loop, session.installer ? &session.installer->Flow() : nullptr);
    std::optional<engine::ActionScriptPlayer> player;
    engine::LoopOptions runOptions = options;
    if (script) {
      engine::ActionExpanders expanders;
      game::LevelScriptActions::Register(expanders, session.container, session.scene);
      game::OverlayScriptActions::Register(expanders, session.container, session.scene);
      player.emplace(*script, expanders);
      session.loop.SetReplay(&*player);
      // A script that is not given a length runs to its end.
      if (runOptions.frames < 0) runOptions.frames = player->LastFrame() + 1;
    }
    long long frames = session.loop.Run(runOptions);
    SessionReport::Fill(report, frames, session.scene, session.container, session.installer.get(),
                        session.bareScreen, line.level);
    timings.Fill(report);
    screenshotsOk = session.loop.FailedScreenshots() == 0;
    session.loop.SetReplay(nullptr);
  }
  engine::AudioDevice::SetCurrent(nullptr);
  return screenshotsOk;
}

// The title screen, the sandbox scene played by a built-in script, then the first level solved by
// its recorded solution, with screenshots.
bool RunDemo(const CommandLine& line, RunReport& report, std::chrono::steady_clock::time_point started) {
  bool ok = true;
  for (const DemoStage& stage :
       {DemoStage{"title", false, DemoTitleFrames, {15, 45, DemoTitleFrames - 1}},
        DemoStage{"sandbox", true, DemoSandboxFrames, {10, 150, 170, DemoSandboxFrames - 1}},
        DemoStage{"level", false, DemoLevelFrames, {45, 80, 86, 140, DemoLevelFrames - 1}, 0}}) {
    CommandLine stageLine = line;
    stageLine.sandbox = stage.sandbox;
    stageLine.level = stage.level;
    engine::LoopOptions options = LoopOptionsFor(stageLine);
    options.frames = stage.frames;
    for (long long frame : stage.shots)
      options.screenshots[frame].push_back(
          (std::filesystem::path(line.outFolder) / (std::string(stage.name) + "_" + std::to_string(frame) + ".png"))
              .string());
    std::optional<engine::ActionScript> script;
    if (stage.sandbox) script = engine::ActionScript::Parse(DemoSandboxScript, "demo script");
    if (stage.level) script = DemoLevelScript();
    ok = RunSession(stageLine, script, options, report, started) && ok;
    for (auto& [frame, paths] : options.screenshots)
      for (auto& path : paths) std::printf("%s\n", path.c_str());
  }
  return ok;
}

}  // namespace

int SandcatApp::Run(const CommandLine& line) {
  if (line.contentFolder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*line.contentFolder, ec))
      throw std::runtime_error("--content " + *line.contentFolder + ": no such folder");
    engine::SetContentFolder(*line.contentFolder);
  }
  RunReport report;
  bool ok = false;
  if (line.demo) {
    ok = RunDemo(line, report, _started);
  } else {
    std::optional<engine::ActionScript> script;
    if (line.replayFile) script = engine::ActionScript::Load(*line.replayFile);
    ok = RunSession(line, script, LoopOptionsFor(line), report, _started);
  }
  if (line.reportFile && !report.Write(*line.reportFile)) return 1;
  return ok ? 0 : 1;
}

}  // namespace app
