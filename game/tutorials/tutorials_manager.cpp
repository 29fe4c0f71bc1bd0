/*
 * Plays the unseen tool clips one after another and runs the hand guidance of the first level.
 * Loading a level starts reading the first clip in the background, Run opens the panel, and
 * closing it stores the clip as seen and, on a level, calls Run again until none is left and the
 * hand gets its turn. The flag _running gates all of this: ShowTutorial sets it, HidePanel clears
 * it, and while it is set no other clip opens through Run and the hand stays hidden. The
 * dependencies must be injected before Awake, which already subscribes to the levels manager.
 */
#include "game/tutorials/tutorials_manager.h"

#include <chrono>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/input/keys.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/level/level.h"
#include "game/level/levels_manager.h"
#include "game/level/loading/level_data.h"
#include "game/level/progress/progress_manager.h"
#include "game/level_ui/ui_level_buttons.h"
#include "game/level_ui/ui_toolbox.h"
#include "game/sand/sand_world_pro.h"
#include "game/services/language_manager.h"
#include "game/services/sounds_manager.h"
#include "game/tools/tool.h"
#include "game/tools/tool_utilities.h"
#include "game/tools/toolbox.h"
#include "game/tutorials/tutorial_hand.h"

namespace game {

void TutorialsManager::Inject(engine::Container& container) {
  _toolbox = &container.Resolve<Toolbox>();
  _uiToolbox = &container.Resolve<UIToolbox>();
  _levelsManager = &container.Resolve<LevelsManager>();
  _progressManager = &container.Resolve<ProgressManager>();
  _uiLevelButtons = &container.Resolve<UILevelButtons>();
  _settings = &container.Resolve<engine::Settings>();
  // These four may be null, so every use of them checks first; the six above are used without a
  // check.
  _sandWorld = container.TryResolve<SandWorldPro>();
  _soundsManager = container.TryResolve<SoundsManager>();
  _platform = container.TryResolve<engine::Platform>();
  _keys = container.TryResolve<engine::Keys>();
}

// Call it before Start, which reads both flags once to set up the hand, the system pointer and the
// music. A later change would reach only the checks in Run, Update and OnLevelLoaded.
void TutorialsManager::SetRecorderMode(bool recorderMode, bool disableMusic) {
  _recorderMode = recorderMode;
  _disableMusic = disableMusic;
}

void TutorialsManager::Awake() {
  if (_parts.blend != nullptr) _parts.blend->SetActive(false);
  if (engine::ui::RectTransform* panel = _parts.videoPlayerRectTransform) {
    panel->gameObject().SetActive(false);
    // Zero height is the closed state, from which ShowTutorial grows the panel to full size.
    panel->transform().SetLocalScale({1.0F, 0.0F});
  }
  // These two subscriptions last as long as the component; SubscribeGuidance adds its own only for
  // the time of the first level's guidance.
  _levelsManager->LevelLoadedEvent.Add(this, &TutorialsManager::OnLevelLoaded);
  _levelsManager->LevelUnloadedEvent.Add(this, &TutorialsManager::OnLevelLeft);
}

void TutorialsManager::Start() {
  TutorialHand* hand = _parts.cursor;
  if (hand == nullptr) return;
  hand->SetRecorderMode(_recorderMode);
  hand->SetActive(_recorderMode);
  if (!_recorderMode) return;
  if (_platform != nullptr && !_platform->Headless()) engine::Platform::ShowSystemPointer(false);
  if (_disableMusic && _soundsManager != nullptr) _soundsManager->SetMusicVolume(0.0F);
  // Finger gives PlaceHand nothing to do, so a change of window size does not pull the hand away
  // from the pointer.
  _handTarget = HandTarget::Finger;
}

// The events hold a pointer to this object, so each subscription has to go before it does,
// including those of a guidance still under way.
void TutorialsManager::OnDestroy() {
  _levelsManager->LevelLoadedEvent.Remove(this, &TutorialsManager::OnLevelLoaded);
  _levelsManager->LevelUnloadedEvent.Remove(this, &TutorialsManager::OnLevelLeft);
  StopFistLevelTutorial();
}

void TutorialsManager::Update() {
  if (!_recorderMode || _parts.cursor == nullptr) return;
  // A window's mouse moves the hand without a press, as a designer tries a scene.
  if (_platform != nullptr && !_platform->Headless()) {
    engine::Vector2 mouse = _platform->Mouse().position;
    _parts.cursor->SetScreenPosition(mouse.x, mouse.y);
    if (_keys != nullptr && _keys->GetKeyDown(engine::Key::H))
      engine::Platform::ShowSystemPointer(!engine::Platform::SystemPointerShown());
  }
}

void TutorialsManager::LateUpdate() {
  // The image shows a moving clip only because its texture is renewed here in each frame while the
  // panel is open.
  if (_running && _parts.videoPlayer != nullptr && _parts.videoImage != nullptr && _platform != nullptr)
    _parts.videoImage->SetTexture(_videoTexture.Refresh(_platform->graphics(), *_parts.videoPlayer));
  // The bar and the buttons move with the window's size: the hand goes with them.
  if (_platform != nullptr && _platform->ScreenSize() != _screenSize) {
    _screenSize = _platform->ScreenSize();
    PlaceHand();
  }
}

const TutorialData* TutorialsManager::Find(ToolType toolType) const {
  for (const TutorialData& tutorial : _tutorials)
    if (tutorial.ToolType == toolType) return &tutorial;
  return nullptr;
}

const TutorialData* TutorialsManager::GetTutorialToRun() const { return FirstUnseen(std::nullopt); }

// The toolbox's order decides first, and the order of _tutorials only between several entries for
// the same tool. An empty `except` passes over nothing, since an empty optional differs from every
// tool. The result points into _tutorials, so it must not be kept across SetTutorials.
const TutorialData* TutorialsManager::FirstUnseen(std::optional<ToolType> except) const {
  for (const Tool& tool : _toolbox->Tools())
    for (const TutorialData& tutorial : _tutorials)
      if (tutorial.ToolType == tool.ToolType() && tutorial.ToolType != except && !tutorial.Completed(*_settings))
        return &tutorial;
  return nullptr;
}

// Does nothing while a clip is open, so a repeated call cannot restart it. With every clip seen,
// this is also what first brings up the hand if no toolbox event has done so.
void TutorialsManager::Run() {
  if (_recorderMode || _running) return;
  if (const TutorialData* tutorial = GetTutorialToRun())
    ShowTutorial(*tutorial);
  else
    UpdateFirstLevelTutorial();
}

// Unlike Run without a tool, this does not ask whether the clip has been seen.
void TutorialsManager::Run(ToolType toolType) {
  if (_recorderMode || _running) return;
  if (const TutorialData* tutorial = Find(toolType)) ShowTutorial(*tutorial);
}

void TutorialsManager::ShowTutorial(const TutorialData& data) {
  _tutorialStartTime = scene().time().time;
  LanguageManager::SetDynamicText(*_parts.tutorialTitle,
                                  "[TUTORIAL] - [" + Utilities::GetToolNameInDescription(data.ToolType) + "]");
  // A copy, so the open tutorial does not depend on the list or on the caller's reference until it
  // closes.
  _currentTutorial = data;
  _parts.blend->SetActive(true);
  _running = true;
  _closing = false;
  if (_parts.cursor != nullptr) _parts.cursor->SetActive(false);

  // This has to come before the Prefetch below, which overwrites the future that may hold this
  // very clip.
  engine::VideoClip clip = ReadClip(data);
  // The one that follows on closing is read while this one plays.
  if (_levelsManager->CurrentLevel() != nullptr)
    if (const TutorialData* next = FirstUnseen(data.ToolType)) Prefetch(*next);
  engine::VideoPlayer& player = *_parts.videoPlayer;
  player.SetClip(clip);
  player.Rewind();
  engine::Transform& panel = _parts.videoPlayerRectTransform->transform();
  panel.gameObject().SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  // Tweens left from an earlier opening or closing would go on changing the same scale and alpha
  // as the new ones.
  tweens.Kill(&panel);
  tweens.Kill(_parts.videoCanvasGroup);
  engine::ui::CanvasGroup& group = *_parts.videoCanvasGroup;
  group.SetAlpha(0.0F);
  tweens.To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 1.0F, FadeTime, &group)
      .SetEase(engine::Ease::Linear);
  // Playback waits for the panel to reach full size. That takes 0.25 s and the linear fade 0.5 s,
  // so the clip starts at about half opacity.
  tweens.Scale(panel, engine::Vector2{1.0F, 1.0F}, ScaleTime).OnComplete([&player] { player.Play(); });
}

// Holds one clip at a time. Assigning over a future from std::async waits until its read has
// finished, so a second call during a read blocks the caller.
void TutorialsManager::Prefetch(const TutorialData& data) {
  if (!data.VideoClip) return;
  _prefetchedTool = data.ToolType;
  _prefetched = std::async(std::launch::async, data.VideoClip);
}

engine::VideoClip TutorialsManager::ReadClip(const TutorialData& data) {
  try {
    auto started = std::chrono::steady_clock::now();
    engine::VideoClip clip;
    // A future gives its value only once, hence the valid() check. If the background read is still
    // going, get() waits for the rest of it, and an exception thrown there comes out here and is
    // caught below. A clip prefetched for another tool is ignored and this one is read on the
    // spot.
    if (_prefetchedTool == data.ToolType && _prefetched.valid())
      clip = _prefetched.get();
    else if (data.VideoClip)
      clip = data.VideoClip();
    _prefetchedTool.reset();
    std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - started;
    engine::Log::Info("Tutorial clip {} of {} frames ready after {:.0f} ms", ToolTypeName(data.ToolType),
                      clip.FrameCount(), waited.count());
    return clip;
  } catch (const std::exception& ex) {
    // The panel still names the tool; the player closes it as any other.
    _prefetchedTool.reset();
    engine::Log::Error("{}", ex.what());
    return {};
  }
}

void TutorialsManager::OnEndTutorialButton() {
  // A press at exactly 0.75 s is still ignored. The _closing check keeps a second press from
  // restarting the closing animation.
  if (!_running || _closing || scene().time().time - _tutorialStartTime <= MinimumShowTime) return;
  _closing = true;
  _parts.videoPlayer->Stop();
  _parts.videoPlayer->SetClip({});
  engine::Transform& panel = _parts.videoPlayerRectTransform->transform();
  scene().tweens().Kill(&panel);
  // The tween belongs to the scene and may finish after this component is gone, so the callback
  // looks at the life watch before it touches `this`.
  scene().tweens().Scale(panel, engine::Vector2{1.0F, 0.0F}, ScaleTime).OnComplete([this, alive = LifeWatch()] {
    if (!alive.expired()) FinishClosing();
  });
}

// The order matters: Complete needs _currentTutorial, which HidePanel resets, and Run returns at
// once unless HidePanel has cleared _running. Were the clip not marked first, Run would open the
// same one again.
void TutorialsManager::FinishClosing() {
  if (_currentTutorial) _currentTutorial->Complete(*_settings);
  HidePanel();
  // Off a level (a replay from the map's options) no other clip follows.
  if (_levelsManager->CurrentLevel() != nullptr) Run();
}

void TutorialsManager::HidePanel() {
  // The next clip starts from black, never from the last frame of this one.
  _parts.videoImage->SetTexture({});
  _parts.videoPlayer->SetClip({});
  // When a level is left halfway through closing, the closing tween is still running and must not
  // carry on with a hidden panel.
  scene().tweens().Kill(&_parts.videoPlayerRectTransform->transform());
  _parts.videoPlayerRectTransform->transform().SetLocalScale({1.0F, 0.0F});
  _currentTutorial.reset();
  _parts.blend->SetActive(false);
  _parts.videoPlayerRectTransform->gameObject().SetActive(false);
  _running = false;
  _closing = false;
}

void TutorialsManager::OnLevelLeft(const LevelData&) {
  // FinishClosing is bypassed here, so Complete is not called and the clip stays unseen.
  if (_running) HidePanel();
}

std::optional<ToolType> TutorialsManager::CurrentTutorial() const {
  if (!_running || !_currentTutorial) return std::nullopt;
  return _currentTutorial->ToolType;
}

void TutorialsManager::OnLevelLoaded(const LevelData& levelData) {
  if (!_recorderMode && !_running)
    if (const TutorialData* first = GetTutorialToRun()) Prefetch(*first);
  // The prefetch above serves any level, but the guidance belongs to level 0 of World1 alone.
  if (_recorderMode || levelData.LevelId != 0 || levelData.WorldType != WorldType::World1) return;
  if (_progressManager->GetProgress(WorldType::World1, 0) == LevelProgress::Completed) return;
  // Starting twice would add the guidance listeners a second time.
  if (_inFirstLevelTutorial) {
    engine::Log::Error("First level tutorial already started");
    return;
  }
  StartFirstLevelTutorial();
}

void TutorialsManager::OnLevelUnloaded(const LevelData&) { StopFistLevelTutorial(); }
void TutorialsManager::OnToolboxUpdated(const std::vector<Tool>&) { UpdateFirstLevelTutorial(); }
void TutorialsManager::OnToolSelected(const Tool*) { UpdateFirstLevelTutorial(); }
void TutorialsManager::OnToolsStatusChanged(bool) { UpdateFirstLevelTutorial(); }

void TutorialsManager::SubscribeGuidance(bool subscribe) {
  if (subscribe) {
    _levelsManager->LevelUnloadedEvent.Add(this, &TutorialsManager::OnLevelUnloaded);
    _toolbox->ToolboxUpdatedEvent.Add(this, &TutorialsManager::OnToolboxUpdated);
    _toolbox->ToolSelectedEvent.Add(this, &TutorialsManager::OnToolSelected);
    _toolbox->ToolsStatusChangedEvent.Add(this, &TutorialsManager::OnToolsStatusChanged);
  } else {
    _levelsManager->LevelUnloadedEvent.Remove(this, &TutorialsManager::OnLevelUnloaded);
    _toolbox->ToolboxUpdatedEvent.Remove(this, &TutorialsManager::OnToolboxUpdated);
    _toolbox->ToolSelectedEvent.Remove(this, &TutorialsManager::OnToolSelected);
    _toolbox->ToolsStatusChangedEvent.Remove(this, &TutorialsManager::OnToolsStatusChanged);
  }
}

// Only subscribes. The hand appears with the next toolbox event or when Run finds no clip to show.
void TutorialsManager::StartFirstLevelTutorial() {
  _inFirstLevelTutorial = true;
  SubscribeGuidance(true);
}

// Can be called at any time: the flag makes a second call, such as OnDestroy after the level was
// unloaded, do nothing.
void TutorialsManager::StopFistLevelTutorial() {
  if (!_inFirstLevelTutorial) return;
  _inFirstLevelTutorial = false;
  _handTarget = HandTarget::None;
  if (_parts.cursor != nullptr) _parts.cursor->SetActive(false);
  SubscribeGuidance(false);
}

// Works out the step afresh from the toolbox on each call and stores no progress, so undoing a
// step moves the hand back.
void TutorialsManager::UpdateFirstLevelTutorial() {
  if (!_inFirstLevelTutorial || _parts.cursor == nullptr) return;
  // The hand waits behind an open clip, and while tools cannot be used.
  if (_running || !_toolbox->ToolsEnabled()) {
    _parts.cursor->SetActive(false);
    return;
  }
  _parts.cursor->SetActive(true);
  int32_t remaining = _toolbox->GetToolUses(ToolType::Bomb);
  // Stays empty when the level lists no bomb, and then neither of the last two steps can be
  // chosen.
  std::optional<int32_t> allowance;
  if (Level* level = _levelsManager->CurrentLevel())
    for (const LevelToolData& entry : level->Tools())
      if (entry.ToolType == ToolType::Bomb) {
        allowance = entry.Uses;
        break;
      }
  // With an allowance of 1: one left and nothing selected points at the item, one left with a tool
  // selected points at the cell, and none left points at the start button. If no case fits, the
  // hand keeps its last target.
  if (remaining > 0 && !_toolbox->ToolIsSelected())
    PointAt(HandTarget::BombItem);
  else if (allowance && remaining >= *allowance)
    PointAt(HandTarget::BombCell);
  else if (allowance && remaining < *allowance)
    PointAt(HandTarget::StartButton);
}

void TutorialsManager::PointAt(HandTarget target) {
  _handTarget = target;
  PlaceHand();
}

// Positions are looked up anew on every call, which lets LateUpdate repeat it after a change of
// window size.
void TutorialsManager::PlaceHand() {
  TutorialHand* hand = _parts.cursor;
  if (hand == nullptr) return;
  switch (_handTarget) {
    case HandTarget::BombItem: {
      engine::Vector2 item = _uiToolbox->GetItemPosition(ToolType::Bomb);
      hand->SetScreenPosition(item.x, item.y);
      break;
    }
    case HandTarget::BombCell:
      if (_sandWorld != nullptr) hand->SetWorldPosition(_sandWorld->SandToWorldPosition(FirstLevelBombCell));
      break;
    case HandTarget::StartButton:
      if (engine::GameObject* button = _uiLevelButtons->StartButton())
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>()) {
          // The button's bounds come from the layout, which may not yet have caught up with a new
          // window size.
          engine::ui::Canvas::ForceUpdateCanvases(scene());
          engine::Vector2 at = rect->ScreenBounds().Center();
          hand->SetScreenPosition(at.x, at.y);
        }
      break;
    case HandTarget::None:
    case HandTarget::Finger:
      break;
  }
}

// An inactive parent hides the hand too, so its own active flag would not be enough.
bool TutorialsManager::HandShown() const {
  return _parts.cursor != nullptr && _parts.cursor->gameObject().ActiveInHierarchy();
}

engine::Vector2 TutorialsManager::HandScreenPosition() const {
  return _parts.cursor != nullptr ? _parts.cursor->ScreenPosition() : engine::Vector2{};
}

const char* TutorialsManager::TargetName(HandTarget target) {
  switch (target) {
    case HandTarget::BombItem:
      return "BombItem";
    case HandTarget::BombCell:
      return "BombCell";
    case HandTarget::StartButton:
      return "StartButton";
    case HandTarget::Finger:
      return "Finger";
    case HandTarget::None:
      break;
  }
  return "None";
}

}  // namespace game
