/*
 * Writes the state of the game at the end of a run into a RunReport, as JSON fields that are read
 * straight from the live scene, container and installer. It must therefore run after the loop has
 * stopped but before the session is torn down. SessionReport::Fill picks the sections, and each
 * helper sets its own top-level keys; a service that is optional and absent leaves its keys out.
 * The demo fills one report once per stage: a key set again is replaced, and the others stay from
 * the stage before.
 */
#include "app/session_report.h"

#include "app/run_report.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/i18n/localization.h"
#include "engine/storage/settings.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "game/composition/gameplay_installer.h"
#include "game/level/level.h"
#include "game/hints/hint_director.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_select/level_select_controller.h"
#include "game/level_ui/ui_level_completed_mission.h"
#include "game/level_ui/ui_level_completed_popup.h"
#include "game/level_ui/ui_level_start_popup.h"
#include "game/level_ui/ui_missions_popup.h"
#include "game/sand/grain_census.h"
#include "game/sand/sand_world_pro.h"
#include "game/sandbox/sandbox_bar.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/services/sounds_manager.h"
#include "game/shell/flow/game_flow_controller.h"
#include "game/tools/toolbox.h"
#include "game/tutorials/tutorials_manager.h"
#include "game/undo/undo_manager.h"

namespace app {

// Outside the unnamed namespace because FrameTimings names its screen changes with it too. The
// level select screen is "map", the same word --screen takes. There is no default case, so a
// compiler can warn when a new screen lacks a name.
const char* ScreenName(game::GameFlowController::Screen screen) {
  switch (screen) {
    case game::GameFlowController::Screen::Title: return "title";
    case game::GameFlowController::Screen::LevelSelect: return "map";
    case game::GameFlowController::Screen::Game: return "game";
    case game::GameFlowController::Screen::Story: return "story";
    case game::GameFlowController::Screen::Sandbox: return "sandbox";
    case game::GameFlowController::Screen::None: break;
  }
  return "none";
}

namespace {

// Locked shares the final return with any value outside the enum, so an unknown state reads as
// locked.
const char* ProgressName(game::LevelProgress progress) {
  switch (progress) {
    case game::LevelProgress::Completed: return "Completed";
    case game::LevelProgress::Unlocked: return "Unlocked";
    case game::LevelProgress::Locked: break;
  }
  return "Locked";
}

// Which level, whether it completed and which missions it met, the timer, the tools left, where
// the cat is and the undo steps.
void FillLevel(RunReport& report, engine::Container& container, game::LevelsManager& levels) {
  game::Level* level = levels.CurrentLevel();
  const game::LevelData* data = levels.CurrentLevelData();
  // With no level running, "level" is null and the other level keys are not set. When a level
  // runs, "level" itself is not written, so a reader tells the two cases apart by "levelId".
  if (level == nullptr || data == nullptr) {
    report.Set("level", nullptr);
    return;
  }
  report.Set("levelId", data->LevelId);
  report.Set("completed", level->LevelCompleted());
  // Without a missions manager both "missions" and "missionTimer" are left out, rather than
  // reported as unmet.
  if (game::LevelMissionsManager* missions = level->MissionsManager()) {
    report.Set("missions", {{"levelCompleted", missions->LevelCompleted()},
                            {"time", missions->TimeMissionStatus()},
                            {"challenge", missions->ChallengeMissionStatus()}});
    report.Set("missionTimer", missions->Timer());
  }
  // Keyed by the type's name, so there is one number per tool type; starting from an object makes
  // an empty toolbox {} and not null.
  nlohmann::json tools = nlohmann::json::object();
  for (const game::Tool& tool : container.Resolve<game::Toolbox>().Tools())
    tools[game::ToolTypeName(tool.ToolType())] = tool.Uses();
  report.Set("toolUses", tools);
  // The cat is found by its object's name, so renaming that child drops "targetPosition" from the
  // report.
  if (engine::GameObject* cat = level->gameObject().FindChild("Cat")) {
    engine::Vector2 p = cat->transform().Position();
    report.Set("targetPosition", {p.x, p.y});
  }
  report.Set("undoCount", container.Resolve<game::UndoManager>().UndoActionsCount());
}

// The hint of the level on screen: the failed tries, whether the button is offered, the phase of
// a hint being played and the hints taken of this level.
void FillHint(RunReport& report, engine::Container& container) {
  const auto* hints = container.TryResolve<game::HintDirector>();
  if (hints == nullptr) return;
  // Indexed by the number of the hint director's phase, so the order here must follow that enum,
  // and a new phase needs a name here or the lookup runs past the end.
  static constexpr const char* Phases[] = {"idle", "restarting", "demonstrating", "restartingForPlayer"};
  // A negative id stands for no level; the tries are then given as 0 without asking for a count.
  int32_t id = hints->LevelId();
  report.Set("hint", {{"offered", hints->Offered()},
                      {"failedTries", id >= 0 ? hints->Tries().Count(id) : 0},
                      {"phase", Phases[static_cast<int>(hints->CurrentPhase())]},
                      {"usedThisPlay", hints->HintUsedThisPlay()},
                      {"count", hints->HintCount()}});
}

// A level played and left again: what progress stored of it.
void FillLeftLevel(RunReport& report, engine::Container& container, int levelId) {
  // Uses the same "levelId", "completed" and "missions" keys as FillLevel, so a reader need not
  // know whether the level was still open. The timer, tools, cat and undo steps are gone with the
  // level and are not set.
  const auto& progress = container.Resolve<game::ProgressManager>();
  game::WorldType world = game::WorldType::World1;
  // Only Completed counts: a level that is merely unlocked gives false, both here and under
  // "missions".
  bool completed = progress.GetProgress(world, levelId) == game::LevelProgress::Completed;
  report.Set("levelId", levelId);
  report.Set("completed", completed);
  report.Set("missions", {{"levelCompleted", completed},
                          {"time", progress.TimeMissionCompleted(world, levelId)},
                          {"challenge", progress.ChallengeMissionCompleted(world, levelId)}});
}

// Stars in total and each level's state, as the map colours its buttons.
void FillProgress(RunReport& report, engine::Container& container) {
  const auto& progress = container.Resolve<game::ProgressManager>();
  const auto& levels = container.Resolve<game::LevelsList>();
  report.Set("starsEarned", progress.GetTotalStarsEarned());
  nlohmann::json states = nlohmann::json::array();
  // The place in the array is the level's id, counted from 0. With three levels, the first done
  // and the second open, it reads ["Completed", "Unlocked", "Locked"].
  for (int id = 0; id < levels.Count(); ++id)
    states.push_back(ProgressName(progress.GetProgress(game::WorldType::World1, id)));
  report.Set("progress", states);
}

void FillBodiesAndGrains(RunReport& report, engine::Scene& scene, engine::Container& container) {
  nlohmann::json bodies = nlohmann::json::array();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    engine::GameObject& root = scene.Root(i);
    // Only root objects that carry the rigid body themselves are listed; a body on a child is not.
    // An object already asked to be destroyed may still be among the roots, and is skipped so that
    // it does not count as present.
    if (root.GetComponent<engine::Rigidbody2D>() == nullptr || root.DestroyRequested()) continue;
    engine::Vector2 p = root.transform().Position();
    bodies.push_back({{"name", root.Name()}, {"position", {p.x, p.y}}});
  }
  report.Set("bodies", bodies);
  auto* world = container.TryResolve<game::SandWorldPro>();
  // A scene without a sand world still reports its bodies, but has no "grains" key.
  if (world == nullptr) return;
  // Taken once before the loop, so the counts of all the types belong to the same census.
  game::GrainCensus census = game::GrainCensus::Take(*world);
  nlohmann::json grains = nlohmann::json::object();
  // Relies on the grain types being numbered from 0 to GrainTypeCount - 1 without gaps. Each type
  // gets an entry, whatever its count.
  for (int t = 0; t < game::GrainTypeCount; ++t) {
    auto type = static_cast<game::GrainType>(t);
    grains[game::GrainTypeName(type)] = census.Of(type);
  }
  report.Set("grains", grains);
}

// The tool whose clip is open (null when none), and the hand: shown or not, what it points at and
// where on the screen.
void FillTutorials(RunReport& report, const game::TutorialsManager& tutorials) {
  std::optional<game::ToolType> open = tutorials.CurrentTutorial();
  // Both sides are spelled as json because the two branches need one type; a default json is null,
  // so the key is present even with no clip open.
  report.Set("tutorial", open ? nlohmann::json(game::ToolTypeName(*open)) : nlohmann::json());
  engine::Vector2 at = tutorials.HandScreenPosition();
  report.Set("tutorialHand", {{"shown", tutorials.HandShown()},
                              {"target", game::TutorialsManager::TargetName(tutorials.PointedTarget())},
                              {"screen", {at.x, at.y}}});
}

// Neutral shares the final return with any value outside the enum.
const char* CheckBoxName(game::UILevelCompletedMission::CheckBox box) {
  switch (box) {
    case game::UILevelCompletedMission::CheckBox::Positive: return "positive";
    case game::UILevelCompletedMission::CheckBox::Negative: return "negative";
    case game::UILevelCompletedMission::CheckBox::Neutral: break;
  }
  return "neutral";
}

// Which popup is open, if any, and what the level-completed popup shows.
void FillPopups(RunReport& report, engine::Container& container, const game::UILevelStartPopup* startPopup) {
  auto* completed = container.TryResolve<game::UILevelCompletedPopup>();
  auto* missions = container.TryResolve<game::UIMissionsPopup>();
  // Later checks overwrite earlier ones, so when several popups are open the level-completed one
  // wins over the missions one, and that one over the start popup. With none open the value stays
  // null.
  nlohmann::json open = nullptr;
  if (startPopup != nullptr && startPopup->IsOpen()) open = "LevelStart";
  if (missions != nullptr && missions->IsOpen()) open = "Missions";
  if (completed != nullptr && completed->IsOpen()) {
    open = "LevelCompleted";
    nlohmann::json boxes;
    // Matched to the rows by position: the popup must give its missions in this order, and no more
    // than three of them.
    const char* names[] = {"levelCompleted", "time", "challenge"};
    auto rows = completed->Missions();
    for (size_t i = 0; i < rows.size(); ++i) boxes[names[i]] = CheckBoxName(rows[i]->ShownCheckBox());
    report.Set("completedPopup", nlohmann::json{{"stars", completed->StarsShown()}, {"checkBoxes", boxes},
                                                {"time", completed->GetParts().timeText->GetText()}});
  }
  report.Set("popup", open);
}

// The overlay open over the screen, the language and the volumes the player chose.
void FillShell(RunReport& report, engine::Container& container, const game::GameFlowController& flow) {
  const char* overlay = flow.OpenOverlayName();
  // The two calls cannot be folded into one const char* argument: a null pointer would be turned
  // into a JSON string, which is undefined, instead of a JSON null.
  if (overlay != nullptr)
    report.Set("overlay", overlay);
  else
    report.Set("overlay", nullptr);
  report.Set("language", container.Resolve<engine::Localization>().SelectedLocale().Code);
  if (auto* sounds = container.TryResolve<game::SoundsManager>())
    report.Set("volumes", {{"music", sounds->MusicVolume()}, {"sound", sounds->SoundVolume()}});
  if (auto* settings = container.TryResolve<engine::Settings>()) {
    // A short-lived view over the shared settings, made only to read the three values.
    game::AccessibilitySettings access(*settings);
    report.Set("accessibility", {{"reducedMotion", access.ReducedMotion()},
                                 {"leftHanded", access.LeftHanded()},
                                 {"textSize", access.TextSize()}});
  }
}

// The sandbox on screen, if one is: the chosen item of its bar, the slot, the theme, the undo
// steps, which slots hold a scene, the bodies, the placed tools by kind and the last thing it
// told the player.
void FillSandbox(RunReport& report, engine::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    auto* sandbox = scene.Root(i).GetComponent<game::SandboxController>();
    // The first active root with a sandbox is the one reported; the return below ends the search
    // there. With none, no "sandbox" key is set.
    if (sandbox == nullptr || !scene.Root(i).ActiveInHierarchy()) continue;
    auto* bar = scene.Root(i).GetComponentInChildren<game::SandboxBar>(true);
    // Fetched once, so the placed tools and the body count below describe the same set of objects.
    game::SandboxScene objects = sandbox->Objects();
    nlohmann::json placed = nlohmann::json::object();
    for (const game::SandboxScene::PlacedTool& tool : objects.tools) {
      // Indexing creates a missing entry as null, which is not a number, so the first tool of a
      // kind sets 1 and a second makes it 2. Kinds with no tool placed do not appear.
      nlohmann::json& count = placed[game::SandboxScene::ToolKindName(tool.kind)];
      count = count.is_number() ? count.get<int>() + 1 : 1;
    }
    nlohmann::json saved = nlohmann::json::array();
    // Slots count from 1 but the array from 0: slot 1 is at index 0.
    for (int slot = 1; slot <= game::SandboxSlots::SlotCount; ++slot) saved.push_back(sandbox->Slots().Exists(slot));
    report.Set("sandbox", {{"item", bar != nullptr ? bar->SelectedItem() : ""},
                           {"slot", sandbox->SelectedSlot()},
                           {"slotsSaved", saved},
                           {"theme", game::LevelThemeName(sandbox->Theme())},
                           {"undoCount", sandbox->UndoCount()},
                           {"bodies", objects.crates.size() + objects.cats.size()},
                           {"placed", placed},
                           {"message", sandbox->Message()}});
    return;
  }
}

}  // namespace

void SessionReport::Fill(RunReport& report, long long frames, engine::Scene& scene, engine::Container& container,
                         const game::GameplayInstaller* installer, const std::string& bareScreen,
                         std::optional<int> levelAsked) {
  report.SetFrames(frames);
  FillBodiesAndGrains(report, scene, container);
  FillSandbox(report, scene);
  // The gallery installs no gameplay, so there is no flow, level or progress to ask. The sections
  // above need only the scene and the container, which is why they come first.
  if (installer == nullptr) {
    report.Set("screen", bareScreen);
    return;
  }
  game::GameFlowController::Screen screen = installer->Flow().ActiveScreen();
  // A bare scene's name wins over the flow's screen, since the sandbox opened by --sandbox runs
  // beside a flow.
  report.Set("screen", bareScreen.empty() ? ScreenName(screen) : bareScreen);
  FillProgress(report, container);
  game::LevelsManager& levels = installer->Levels();
  // The test of levelAsked comes first because an empty optional must not be dereferenced.
  bool known = levelAsked && container.Resolve<game::LevelsList>().Find(*levelAsked) != nullptr;
  // A level that was refused reports null, not the progress of a level played and left.
  bool refused = !levels.LoadError().empty();
  // Three outcomes. A listed level that was asked for and is no longer open is read from stored
  // progress. Otherwise, on the game screen or when a level was asked for, the live level is read;
  // asking for level 12 of a list that ends at 9, with none running, thus gives "level": null. A
  // run that asked for no level and ends on the map sets no level keys.
  if (levels.CurrentLevel() == nullptr && known && !refused)
    FillLeftLevel(report, container, *levelAsked);
  else if (screen == game::GameFlowController::Screen::Game || levelAsked)
    FillLevel(report, container, levels);
  if (game::LevelSelectController* map = installer->LevelSelect())
    report.Set("mapButton", map->CurrentButtonLevelId());
  game::UILevelStartPopup* popup = installer->StartPopup();
  // Covers the start popup alone; "popup", set by FillPopups, names whichever of the three is
  // open.
  report.Set("popupOpen", popup != nullptr && popup->IsOpen());
  FillPopups(report, container, popup);
  FillShell(report, container, installer->Flow());
  FillTutorials(report, installer->Tutorials());
  FillHint(report, container);
}

}  // namespace app
