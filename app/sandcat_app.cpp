#include "app/sandcat_app.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/run_report.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/di/container.h"
#include "engine/input/action_script.h"
#include "engine/input/action_script_player.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/loop/game_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/i18n/localization.h"
#include "engine/ui/ui_event_system.h"
#include "game/shell/ui_gallery.h"
#include "game/sand/sand_extensions.h"
#include "game/sand/sand_world_pro.h"
#include "game/sand_view/sand_renderer.h"
#include "game/level/theme_manager.h"
#include "game/sand_view/view_to_sand_converter.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/level/level.h"
#include "game/level/level_missions_manager.h"
#include "game/level/levels_manager.h"
#include "game/level/progress_manager.h"
#include "game/shell/grain_census.h"
#include "game/shell/level_screen.h"
#include "game/shell/level_script_actions.h"
#include "game/tools/toolbox.h"
#include "game/undo/undo_manager.h"
#include "game/shell/sand_world_factory.h"
#include "game/shell/title_screen_controller.h"

namespace app {
namespace {

constexpr uint64_t LockstepSeed = 20261223;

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
constexpr long long DemoLevelFrames = 240;

// Everything one run of the game holds, in the order it must be torn down (last first).
struct Session {
  explicit Session(const CommandLine& line, const std::string& settingsFolder)
      : platform({line.headless, line.width, line.height, "Sandcat"}),
        settings(settingsFolder),
        loop(platform, scene, touch, keys) {}

  engine::Platform platform;
  engine::Touch touch;
  engine::Keys keys;
  engine::Settings settings;
  engine::Templates templates;
  engine::Container container;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::ui::UIEventSystem uiEvents{scene, touch};
  engine::Localization localization;
  engine::GameLoop loop;
  engine::Camera* camera = nullptr;
  game::SandWorldObjects sand;
  std::optional<game::ThemeManager> themes;
  game::LevelsManager* levels = nullptr;
};

void BindServices(Session& s) {
  s.container.BindInstance(s.platform);
  s.container.BindInstance(s.scene);
  s.container.BindInstance(s.touch);
  s.container.BindInstance(s.keys);
  s.container.BindInstance(s.settings);
  s.container.BindInstance(s.loop);
  s.container.BindInstance(s.templates);
  s.container.BindInstance(s.physics);
  s.container.BindInstance(s.localization);
  s.loop.SetPhysicsStep([&physics = s.physics](float dt) { physics.Step(dt); });

  engine::GameObject& cameraObject = s.scene.CreateObject("MainCamera");
  s.camera = &cameraObject.AddComponent<engine::Camera>();
  // The play field is 16 x 8 units; a half-height of 4 shows all of it at the phone's 2.16 aspect.
  s.camera->SetOrthographicSize(4.0F);
  s.container.BindInstance(*s.camera, "MainCamera");
  s.loop.SetCamera(s.camera);
}

void CreateSandWorld(Session& s, bool lockstep) {
  s.sand = game::SandWorldFactory::Create(s.scene, *s.camera, lockstep, LockstepSeed);
  s.container.BindInstance(*s.sand.world);
  s.container.BindInstance(*s.sand.renderer);
  s.container.BindInstance(*s.sand.extensions);
  if (lockstep) s.loop.OnFrameStart.Add([world = s.sand.world] { world->LockstepFrame(); });
  auto& converter = s.sand.root->AddComponent<game::ViewToSandConverter>();
  converter.SetSandWorld(s.sand.world);
  s.container.BindInstance(converter);
}

void LoadThemes(Session& s) {
  try {
    s.themes.emplace(game::ThemeManager::LoadThemes(game::ThemeManager::DefaultThemesPath(),
                                                     game::ThemeManager::DefaultArtFolder()));
    s.container.BindInstance(*s.themes);
  } catch (const std::exception& ex) {
    // Without themes the screens fall back to their plain looks; the error says what to fix.
    engine::Log::Error("{}", ex.what());
  }
}

std::string OpenFirstScreen(Session& s, const CommandLine& line) {
  if (!line.gallery.empty()) {
    game::UIGallery::Build(s.scene, s.localization, line.gallery);
    return "gallery";
  }
  if (line.level) {
    s.camera->SetBackgroundColor({0.1F, 0.12F, 0.18F, 1.0F});
    CreateSandWorld(s, line.lockstep);
    LoadThemes(s);
    try {
      game::LevelScreen::BindServices(s.container);
      s.levels = &game::LevelScreen::Open(s.container, s.scene, *line.level);
    } catch (const std::exception& ex) {
      engine::Log::Error("{}", ex.what());
    }
    return "level";
  }
  if (line.sandbox) {
    s.camera->SetBackgroundColor({0.1F, 0.12F, 0.18F, 1.0F});
    CreateSandWorld(s, line.lockstep);
    LoadThemes(s);
    game::SandboxController::RegisterTemplate(s.templates);
    s.container.Instantiate(s.templates, game::SandboxController::TemplateName, s.scene);
    return "sandbox";
  }
  game::TitleScreenController::RegisterTemplate(s.templates);
  s.container.Instantiate(s.templates, game::TitleScreenController::TemplateName, s.scene);
  return "title";
}

// What a level run ends with: which level, whether it completed and which missions it met, the
// timer, the tools left, where the cat is, the undo steps and the stars earned in total.
void FillLevelReport(RunReport& report, Session& s) {
  game::Level* level = s.levels->CurrentLevel();
  const game::LevelData* data = s.levels->CurrentLevelData();
  if (level == nullptr || data == nullptr) {
    report.Set("level", nullptr);
    return;
  }
  report.Set("levelId", data->LevelId);
  report.Set("completed", level->LevelCompleted());
  game::LevelMissionsManager* missions = level->MissionsManager();
  if (missions != nullptr) {
    report.Set("missions", {{"levelCompleted", missions->LevelCompleted()},
                            {"time", missions->TimeMissionStatus()},
                            {"challenge", missions->ChallengeMissionStatus()}});
    report.Set("missionTimer", missions->Timer());
  }
  nlohmann::json tools = nlohmann::json::object();
  for (const game::Tool& tool : s.container.Resolve<game::Toolbox>().Tools())
    tools[game::ToolTypeName(tool.ToolType())] = tool.Uses();
  report.Set("toolUses", tools);
  for (size_t i = 0; i < s.scene.RootCount(); ++i)
    if (engine::GameObject* cat = s.scene.Root(i).FindChild("Cat")) {
      engine::Vector2 p = cat->transform().Position();
      report.Set("targetPosition", {p.x, p.y});
      break;
    }
  report.Set("undoCount", s.container.Resolve<game::UndoManager>().UndoActionsCount());
  report.Set("starsEarned", s.container.Resolve<game::ProgressManager>().GetTotalStarsEarned());
}

void FillReport(RunReport& report, Session& s, long long frames, const std::string& screen) {
  report.SetFrames(frames);
  report.Set("screen", screen);
  nlohmann::json bodies = nlohmann::json::array();
  for (size_t i = 0; i < s.scene.RootCount(); ++i) {
    engine::GameObject& root = s.scene.Root(i);
    if (root.GetComponent<engine::Rigidbody2D>() == nullptr || root.DestroyRequested()) continue;
    engine::Vector2 p = root.transform().Position();
    bodies.push_back({{"name", root.Name()}, {"position", {p.x, p.y}}});
  }
  report.Set("bodies", bodies);
  if (s.levels != nullptr)
    FillLevelReport(report, s);
  else if (screen == "level")
    report.Set("level", nullptr);
  if (s.sand.world == nullptr) return;
  game::GrainCensus census = game::GrainCensus::Take(*s.sand.world);
  nlohmann::json grains = nlohmann::json::object();
  for (int t = 0; t < game::GrainTypeCount; ++t) {
    auto type = static_cast<game::GrainType>(t);
    grains[game::GrainCensus::Name(type)] = census.Of(type);
  }
  report.Set("grains", grains);
}

}  // namespace

namespace {

// One run of the game from start-up to its last frame; false when a screenshot failed.
bool RunSession(const CommandLine& line, const std::optional<engine::ActionScript>& script,
                const engine::LoopOptions& options, RunReport& report) {
  std::string settingsFolder = SettingsFolder(line);
  engine::Log::SetFile((std::filesystem::path(settingsFolder) / "sandcat.log").string());
  if (line.lockstep) engine::Random::Shared().Seed(LockstepSeed);
  // Headless and lockstep runs are silent, so nothing in a replay depends on a sound card.
  std::unique_ptr<engine::AudioDevice> audio = line.headless || line.lockstep
                                                   ? std::make_unique<engine::AudioDevice>(engine::SilentOutput{})
                                                   : std::make_unique<engine::AudioDevice>();
  engine::AudioDevice::SetCurrent(audio.get());

  auto session = std::make_unique<Session>(line, settingsFolder);
  BindServices(*session);
  std::string screen = OpenFirstScreen(*session, line);
  session->container.Initialize();
  std::optional<engine::ActionScriptPlayer> player;
  engine::LoopOptions runOptions = options;
  if (script) {
    engine::ActionExpanders expanders;
    game::LevelScriptActions::Register(expanders, *session->camera, session->scene);
    player.emplace(*script, expanders);
    session->loop.SetReplay(&*player);
    // A script that is not given a length runs to its end.
    if (runOptions.frames < 0) runOptions.frames = player->LastFrame() + 1;
  }
  long long frames = session->loop.Run(runOptions);
  FillReport(report, *session, frames, screen);
  bool screenshotsOk = session->loop.FailedScreenshots() == 0;
  session->container.Dispose();
  session->scene.Clear();
  session.reset();
  engine::AudioDevice::SetCurrent(nullptr);
  return screenshotsOk;
}

// The title screen, the sandbox scene played by a built-in script, then the first level solved by
// its recorded solution, with screenshots.
bool RunDemo(const CommandLine& line, RunReport& report) {
  bool ok = true;
  for (const DemoStage& stage :
       {DemoStage{"title", false, DemoTitleFrames, {15, 45, DemoTitleFrames - 1}},
        DemoStage{"sandbox", true, DemoSandboxFrames, {10, 150, 170, DemoSandboxFrames - 1}},
        DemoStage{"level", false, DemoLevelFrames, {30, 46, 100, DemoLevelFrames - 1}, 0}}) {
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
    if (stage.level)
      script = engine::ActionScript::Load(std::string(SANDCAT_CONTENT_DIR) + "/levels/level_00.solution.json");
    ok = RunSession(stageLine, script, options, report) && ok;
    for (auto& [frame, paths] : options.screenshots)
      for (auto& path : paths) std::printf("%s\n", path.c_str());
  }
  return ok;
}

}  // namespace

int SandcatApp::Run(const CommandLine& line) {
  RunReport report;
  bool ok = false;
  if (line.demo) {
    ok = RunDemo(line, report);
  } else {
    std::optional<engine::ActionScript> script;
    if (line.replayFile) script = engine::ActionScript::Load(*line.replayFile);
    ok = RunSession(line, script, LoopOptionsFor(line), report);
  }
  if (line.reportFile && !report.Write(*line.reportFile)) return 1;
  return ok ? 0 : 1;
}

}  // namespace app
