// Shows a tool's tutorial clip in a panel over the level, and guides the first level's one bomb
// with a pointing hand.
//
// A level asks for its tutorials one second after it starts (Run): the first tool of its toolbox
// whose tutorial is unseen gets its clip shown; closing the panel (not before 0.75 s) marks it
// seen and the next unseen one follows at once. The level counts as started only once none is
// open (Running). The options replay any tool's clip, seen or not (Replay).
//
// Until level 0 is completed, its hand points at the bomb's item on the bar, then at the cell
// where the bomb belongs, then at the start button, and hides while tools are disabled.
//
// In recorder mode (authoring and recording the clips) no panel opens and there is no guidance:
// the hand follows the finger instead, and H shows or hides the system pointer.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/injectable.h"
#include "engine/video/video_texture.h"
#include "game/level/level_hooks.h"
#include "game/tutorials/tutorial_data.h"

namespace engine {
class GameObject;
class Keys;
class Platform;
class Settings;
class VideoPlayer;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LevelsManager;
class ProgressManager;
class SandWorldPro;
class SoundsManager;
class Tool;
class Toolbox;
class TutorialHand;
class UILevelButtons;
class UIToolbox;
struct LevelData;

class TutorialsManager : public engine::Component,
                         public engine::Injectable,
                         public LevelTutorials,
                         public TutorialReplay,
                         public InterfaceHitTest {
 public:
  static constexpr const char* CanvasName = "Tutorials";
  static constexpr int SortingOrder = 80;
  static constexpr const char* PanelTag = "Popup";
  static constexpr float MinimumShowTime = 0.75F;
  static constexpr float FadeTime = 0.5F;
  static constexpr float ScaleTime = 0.25F;
  // Where the first level's bomb belongs.
  static constexpr engine::Vector2Int FirstLevelBombCell{260, 120};

  // What the hand points at.
  enum class HandTarget { None, BombItem, BombCell, StartButton, Finger };

  struct Parts {
    engine::ui::RectTransform* videoPlayerRectTransform = nullptr;
    engine::GameObject* blend = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;
    engine::ui::RawImage* videoImage = nullptr;
    engine::ui::CanvasGroup* videoCanvasGroup = nullptr;
    engine::ui::Text* tutorialTitle = nullptr;
    TutorialHand* cursor = nullptr;
  };

  // The canvas with the dimming layer, the panel and the hand; the close button is "CloseButton".
  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder);

  // Toolbox, UIToolbox, LevelsManager, ProgressManager, UILevelButtons, Settings; the sand world,
  // the sounds, the platform and the keys where bound.
  void Inject(engine::Container& container) override;
  void SetParts(const Parts& parts) { _parts = parts; }
  // Scene data: the tutorials in priority order.
  void SetTutorials(std::vector<TutorialData> tutorials) { _tutorials = std::move(tutorials); }
  void SetRecorderMode(bool recorderMode, bool disableMusic = true);

  // LevelTutorials
  void Run() override;
  bool Running() const override { return _running; }
  // TutorialReplay: the options' row of tool icons.
  bool HasTutorial(ToolType toolType) const override { return Find(toolType) != nullptr; }
  void Replay(ToolType toolType) override { Run(toolType); }
  // InterfaceHitTest: an open panel takes every press, so nothing reaches the level under it.
  bool Covers(engine::Vector2) const override { return _running; }

  // The first tutorial of that tool, seen or not; nothing when the tool has none.
  void Run(ToolType toolType);
  const TutorialData* GetTutorialToRun() const;
  void ShowTutorial(const TutorialData& data);
  void OnEndTutorialButton();

  void OnLevelLoaded(const LevelData& levelData);
  void OnLevelUnloaded(const LevelData& levelData);
  void OnToolboxUpdated(const std::vector<Tool>& tools);
  void OnToolSelected(const Tool* tool);
  void OnToolsStatusChanged(bool toolsEnabled);
  void StartFirstLevelTutorial();
  void StopFistLevelTutorial();
  void UpdateFirstLevelTutorial();

  // What the report tells: the tool whose clip is open, and the hand.
  std::optional<ToolType> CurrentTutorial() const;
  bool InFirstLevelTutorial() const { return _inFirstLevelTutorial; }
  bool RecorderMode() const { return _recorderMode; }
  bool HandShown() const;
  HandTarget PointedTarget() const { return _handTarget; }
  engine::Vector2 HandScreenPosition() const;
  static const char* TargetName(HandTarget target);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const TutorialData* Find(ToolType toolType) const;
  // The first unseen tutorial of the toolbox's tools, passing over one tool.
  const TutorialData* FirstUnseen(std::optional<ToolType> except) const;
  void PointAt(HandTarget target);
  void PlaceHand();
  void FinishClosing();
  // Leaving a level shuts its open clip at once, unseen: it opens again next time.
  void OnLevelLeft(const LevelData& levelData);
  void HidePanel();
  void SubscribeGuidance(bool subscribe);
  // Reading a clip takes a good part of a second: the level's first one is read while the level
  // waits its second, off the main thread.
  void Prefetch(const TutorialData& data);
  engine::VideoClip ReadClip(const TutorialData& data);

  std::vector<TutorialData> _tutorials;
  Parts _parts;
  bool _recorderMode = false;
  bool _disableMusic = true;
  engine::VideoTexture _videoTexture;
  std::optional<ToolType> _prefetchedTool;
  std::future<engine::VideoClip> _prefetched;

  Toolbox* _toolbox = nullptr;
  UIToolbox* _uiToolbox = nullptr;
  SoundsManager* _soundsManager = nullptr;
  LevelsManager* _levelsManager = nullptr;
  ProgressManager* _progressManager = nullptr;
  SandWorldPro* _sandWorld = nullptr;
  UILevelButtons* _uiLevelButtons = nullptr;
  engine::Settings* _settings = nullptr;
  engine::Platform* _platform = nullptr;
  engine::Keys* _keys = nullptr;

  bool _running = false;
  bool _closing = false;
  std::optional<TutorialData> _currentTutorial;
  double _tutorialStartTime = 0.0;
  bool _inFirstLevelTutorial = false;
  HandTarget _handTarget = HandTarget::None;
  engine::Vector2Int _screenSize;
};

}  // namespace game
