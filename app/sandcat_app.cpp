#include "app/sandcat_app.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/run_report.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/action_script.h"
#include "engine/input/action_script_player.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/platform/game_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "game/shell/title_screen_controller.h"

namespace app {
namespace {

constexpr uint64_t LockstepSeed = 20261223;
constexpr long long DemoFrames = 150;

std::string SettingsFolder(const CommandLine& line) {
  std::string folder = line.settingsFolder ? *line.settingsFolder : engine::Platform::PreferencesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

engine::LoopOptions LoopOptionsFor(const CommandLine& line) {
  engine::LoopOptions options;
  options.lockstep = line.lockstep;
  options.frames = line.frames;
  options.screenshots = line.screenshots;
  options.drawEveryFrame = !line.headless;
  if (line.demo) {
    if (options.frames < 0) options.frames = DemoFrames;
    for (long long frame : {15LL, 45LL, options.frames - 1}) {
      std::string path = (std::filesystem::path(line.outFolder) / ("title_" + std::to_string(frame) + ".png")).string();
      options.screenshots[frame].push_back(path);
    }
  }
  return options;
}

engine::GameObject& CreateMainCamera(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  // The play field is 16 x 8 units; a half-height of 4 shows all of it at the phone's 2.16 aspect.
  camera.SetOrthographicSize(4.0F);
  return object;
}

}  // namespace

int SandcatApp::Run(const CommandLine& line) {
  std::string settingsFolder = SettingsFolder(line);
  engine::Log::SetFile((std::filesystem::path(settingsFolder) / "sandcat.log").string());
  RunReport report;
  if (line.lockstep) engine::Random::Shared().Seed(LockstepSeed);

  std::optional<engine::ActionScript> script;
  if (line.replayFile) script = engine::ActionScript::Load(*line.replayFile);

  engine::Platform platform({line.headless, line.width, line.height, "Sandcat"});
  engine::Scene scene;
  engine::Touch touch;
  engine::Keys keys;
  engine::Settings settings(settingsFolder);
  engine::GameLoop loop(platform, scene, touch, keys);
  engine::Templates templates;
  engine::Container container;
  container.BindInstance(scene);
  container.BindInstance(touch);
  container.BindInstance(keys);
  container.BindInstance(settings);
  container.BindInstance(loop);
  container.BindInstance(templates);

  engine::GameObject& cameraObject = CreateMainCamera(scene);
  auto* camera = cameraObject.GetComponent<engine::Camera>();
  container.BindInstance(*camera, "MainCamera");
  loop.SetCamera(camera);

  game::TitleScreenController::RegisterTemplate(templates);
  container.Initialize();
  container.Instantiate(templates, game::TitleScreenController::TemplateName, scene);

  std::optional<engine::ActionScriptPlayer> player;
  if (script) {
    player.emplace(*script);
    loop.SetReplay(&*player);
  }

  engine::LoopOptions options = LoopOptionsFor(line);
  long long frames = loop.Run(options);
  container.Dispose();
  scene.Clear();

  report.SetFrames(frames);
  report.Set("screen", "title");
  if (line.reportFile && !report.Write(*line.reportFile)) return 1;
  if (line.demo)
    for (auto& [frame, paths] : options.screenshots)
      for (auto& path : paths) std::printf("%s\n", path.c_str());
  return loop.FailedScreenshots() == 0 ? 0 : 1;
}

}  // namespace app
