#include "game/hints/hint_director.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/loop/game_loop.h"
#include "engine/render/camera.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/levels_list.h"
#include "game/level/progress/hint_settings.h"
#include "game/level/progress/level_missions_manager.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_tool.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/scripting/level_script_actions.h"
#include "game/tutorials/tutorial_hand.h"

namespace game {

std::unique_ptr<engine::GameObject> HintDirector::Build(const std::string& artFolder) {
  std::unique_ptr<engine::GameObject> root = engine::ui::NewCanvas(CanvasName, SortingOrder);
  auto& director = root->AddComponent<HintDirector>();
  // A ghost: seen through, and never in the way of a press.
  auto& group = root->AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(GhostAlpha);
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);
  TutorialHand& hand = TutorialHand::AddTo(*root, artFolder);
  hand.gameObject().SetActive(false);
  director.SetHand(&hand);
  return root;
}

std::string HintDirector::SolutionPath(const std::string& templatePath) {
  const std::string suffix = ".json";
  bool json = templatePath.size() >= suffix.size() &&
              templatePath.compare(templatePath.size() - suffix.size(), suffix.size(), suffix) == 0;
  return (json ? templatePath.substr(0, templatePath.size() - suffix.size()) : templatePath) + ".solution.json";
}

void HintDirector::Inject(engine::Container& container) {
  _container = &container;
  _levels = &container.Resolve<LevelsManager>();
  _levelsList = &container.Resolve<LevelsList>();
  _buttons = &container.Resolve<UILevelButtons>();
  // Without the frame loop (a bare game screen in tests) no hint can be played, so none is offered.
  _loop = container.TryResolve<engine::GameLoop>();
  _settings = container.TryResolve<engine::Settings>();
  _toolbox = container.TryResolve<UIToolbox>();
  _camera = container.TryResolve<engine::Camera>("MainCamera");
}

void HintDirector::Start() {
  LevelScriptActions::Register(_expanders, *_container, scene());
  _levels->LevelLoadedEvent.Add(this, &HintDirector::OnLevelLoaded);
  _levels->LevelUnloadedEvent.Add(this, &HintDirector::OnLevelUnloaded);
  _buttons->StartSimulationEvent.Add(this, &HintDirector::OnRunStarted);
  _buttons->SimulationStoppedEvent.Add(this, &HintDirector::OnRunStopped);
  _buttons->RestartLevelEvent.Add(this, &HintDirector::OnRestartPressed);
  _buttons->HintRequestedEvent.Add(this, &HintDirector::OnHintRequested);
  _subscribed = true;
  _levelsAlive = engine::WeakRef<LevelsManager>(_levels);
  _buttonsAlive = engine::WeakRef<UILevelButtons>(_buttons);
  // The level may have loaded before this woke (a --level start).
  if (_levels->CurrentLevelData() != nullptr) OnLevelLoaded(*_levels->CurrentLevelData());
}

void HintDirector::OnDestroy() {
  if (_phase == Phase::Demonstrating && _loop != nullptr) _loop->SetPointerOverride(nullptr);
  _player.reset();
  if (Level* level = _subscribedLevel.Get()) level->LevelCompletedEvent.Remove(this, &HintDirector::OnGoalReached);
  if (!_subscribed) return;
  _subscribed = false;
  if (LevelsManager* levels = _levelsAlive.Get()) {
    levels->LevelLoadedEvent.Remove(this, &HintDirector::OnLevelLoaded);
    levels->LevelUnloadedEvent.Remove(this, &HintDirector::OnLevelUnloaded);
  }
  if (_buttonsAlive.Get() == nullptr) return;
  _buttons->StartSimulationEvent.Remove(this, &HintDirector::OnRunStarted);
  _buttons->SimulationStoppedEvent.Remove(this, &HintDirector::OnRunStopped);
  _buttons->RestartLevelEvent.Remove(this, &HintDirector::OnRestartPressed);
  _buttons->HintRequestedEvent.Remove(this, &HintDirector::OnHintRequested);
}

Level* HintDirector::CurrentLevel() const { return _levels->CurrentLevel(); }

int HintDirector::HintCount() const {
  return _levelData && _settings != nullptr ? HintSettings(*_settings).HintCount(_levelData->LevelId) : 0;
}

void HintDirector::OnLevelLoaded(const LevelData& level) {
  // A hint's help lasts through the player's restarts, until the level is won or left.
  if (_playWon || !_restarting || (_levelData && _levelData->LevelId != level.LevelId)) _hintUsedThisPlay = false;
  _playWon = false;
  _restarting = false;
  _levelData = level;
  Level* loaded = CurrentLevel();
  if (loaded != nullptr) {
    loaded->LevelCompletedEvent.Add(this, &HintDirector::OnGoalReached);
    _subscribedLevel = engine::WeakRef<Level>(loaded);
  }
  if (_phase == Phase::RestartingForDemonstration) {
    if (!BeginDemonstration()) _phase = Phase::Idle;
  } else if (_phase == Phase::RestartingForPlayer) {
    _phase = Phase::Idle;
    _hintUsedThisPlay = true;
  }
  ShowOffer();
}

void HintDirector::OnLevelUnloaded(const LevelData& level) {
  if (Level* old = _subscribedLevel.Get()) old->LevelCompletedEvent.Remove(this, &HintDirector::OnGoalReached);
  _subscribedLevel = {};
  _tries.RunEnded(level.LevelId, FailedTries::RunEnd::LeftLevel);
  // Leaving the level (the options' quit) ends a hint wherever it stands; a restart reloads it.
  if (_restarting || _phase == Phase::Idle) return;
  if (_phase == Phase::Demonstrating) EndDemonstration();
  _phase = Phase::Idle;
}

void HintDirector::OnRunStarted() {
  if (!_levelData || _phase != Phase::Idle) return;
  _tries.RunStarted(_levelData->LevelId);
  Level* level = CurrentLevel();
  // A run started after the time ran out has nothing left to time out.
  _runMayTimeOut = level != nullptr && level->MissionsManager() != nullptr &&
                   level->MissionsManager()->Timer() <= _levelData->Missions.TimeRequired;
}

void HintDirector::OnRunStopped() {
  if (_levelData) _tries.RunEnded(_levelData->LevelId, FailedTries::RunEnd::Stopped);
  ShowOffer();
}

void HintDirector::OnRestartPressed() {
  _restarting = true;
  if (_levelData) _tries.RunEnded(_levelData->LevelId, FailedTries::RunEnd::Restarted);
}

void HintDirector::OnGoalReached(bool, bool) {
  if (!_levelData || _phase != Phase::Idle) return;
  _tries.RunEnded(_levelData->LevelId, FailedTries::RunEnd::Completed);
  // Its popup still says so; the next play starts afresh.
  _playWon = true;
  _tries.Reset(_levelData->LevelId);
}

void HintDirector::OnHintRequested() {
  if (!_offered || !_levelData || _phase != Phase::Idle) return;
  HintSettings(*_settings).AddHint(_levelData->LevelId);
  _tries.Reset(_levelData->LevelId);
  _phase = Phase::RestartingForDemonstration;
  ShowOffer();
  engine::Log::Info("Hint for level {} taken", _levelData->LevelId);
  RestartLevel();
}

void HintDirector::RestartLevel() {
  // Through the level's own restart, so it fades and reloads like any other.
  _restarting = true;
  _levels->OnRestartLevel();
}

bool HintDirector::BeginDemonstration() {
  std::string path = SolutionPath(_levelsList->TemplatePath(*_levelData));
  try {
    _player.emplace(engine::ActionScript::Load(path), _expanders);
  } catch (const std::exception& ex) {
    // No hint to give: the level stays as it is, and the player plays on.
    engine::Log::Error("No hint for level {}: {}", _levelData->LevelId, ex.what());
    return false;
  }
  if (Level* level = CurrentLevel()) level->SetDemonstration(true);
  _loop->SetPointerOverride(&*_player);
  // In recorder mode the hand follows the ghost's finger, pressed while it is down.
  _hand->SetActive(true);
  _hand->SetRecorderMode(true);
  // Until its first press it waits in the middle of the screen.
  if (_camera != nullptr) _hand->SetScreenPosition(_camera->PixelSize().x * 0.5F, _camera->PixelSize().y * 0.5F);
  _phase = Phase::Demonstrating;
  return true;
}

void HintDirector::EndDemonstration() {
  _loop->SetPointerOverride(nullptr);
  _player.reset();
  _hand->SetActive(false);
  _litItem = nullptr;
}

void HintDirector::Update() {
  if (_levelData && _phase == Phase::Idle && _runMayTimeOut && _tries.Running(_levelData->LevelId)) {
    Level* level = CurrentLevel();
    if (level != nullptr && level->MissionsManager() != nullptr && !level->LevelCompleted() &&
        level->MissionsManager()->Timer() > _levelData->Missions.TimeRequired)
      _tries.TimedOut(_levelData->LevelId);
  }
  if (_phase == Phase::Demonstrating) {
    Level* level = CurrentLevel();
    bool finished = _player && _player->Finished(_loop->PointerOverrideFrame());
    // The options (escape) pause the level: the demonstration ends there, and the player's play
    // starts once they are closed.
    bool interrupted = level == nullptr || level->Paused();
    if (finished || interrupted) {
      EndDemonstration();
      _phase = Phase::RestartingForPlayer;
    } else {
      LightPickedItem();
    }
  }
  if (_phase == Phase::RestartingForPlayer && _player == std::nullopt) {
    Level* level = CurrentLevel();
    if (level != nullptr && level->Demonstration() && !level->Paused()) {
      level->SetDemonstration(false);
      RestartLevel();
    }
  }
  ShowOffer();
}

// The item the ghost picks pops, on top of its selection rim lighting up.
void HintDirector::LightPickedItem() {
  if (_toolbox == nullptr || _toolbox->ItemsContainer() == nullptr) return;
  UITool* selected = nullptr;
  for (UITool* item : _toolbox->ItemsContainer()->gameObject().GetComponentsInChildren<UITool>())
    if (item->IsSelected()) selected = item;
  if (selected != nullptr && selected != _litItem) {
    engine::Transform& item = selected->gameObject().transform();
    scene().tweens().Kill(&item);
    item.SetLocalScale({1.0F, 1.0F});
    scene().tweens().Scale(item, PickScale, PickTime).SetLoops(2, engine::LoopType::Yoyo);
  }
  _litItem = selected;
}

void HintDirector::ShowOffer() {
  Level* level = CurrentLevel();
  bool playable = _loop != nullptr && _settings != nullptr && level != nullptr && !level->LevelCompleted();
  bool offer = playable && _phase == Phase::Idle && _levelData && _tries.HintDue(_levelData->LevelId) &&
               !HintSettings(*_settings).NeverOffer();
  if (offer == _offered) return;
  _offered = offer;
  _buttons->SetHintOffered(offer);
}

}  // namespace game
