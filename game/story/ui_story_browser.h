// The story browser, an overlay opened from the level select map: a button per story (the intro
// always open, the first outro once every level is completed, the second once every star is
// earned), the stars earned out of all, and a close button. Choosing a story plays it on the story
// screen; when it ends the map opens again with the browser back on it.
//
// Build makes the whole overlay, inactive; instantiate it through the container, which must bind
// GameFlow and ProgressManager, and may bind GameFlowController, whose object runs the browser's
// return (the browser itself is inactive while a story plays). GameSounds is optional.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/injectable.h"
#include "game/shell/flow/screens.h"

namespace engine {
class GameObject;
class Keys;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

class GameFlow;
class GameSounds;
class ProgressManager;
class UIStoryButton;

class UIStoryBrowser : public engine::Component, public engine::Injectable, public Overlay {
 public:
  static constexpr const char* CanvasName = "StoryBrowser";
  static constexpr const char* CloseButtonName = "CloseButton";
  // Above the map and its popup (40), below the preloader (1000).
  static constexpr int SortingOrder = 60;
  static constexpr float OpenTime = 0.25F;
  // The browser comes back this long after a replayed story has ended, as the map appears.
  static constexpr float ReopenDelay = 0.25F;
  static constexpr int StoryCount = 3;

  void SetParts(engine::Transform* content, engine::GameObject* buttonsContainer);
  // The component that runs the browser's return; by default the game flow's controller.
  void SetRoutineHost(engine::Component* host) { _routineHost = host; }
  // A label filled from its template (keys in brackets) in the selected language when it opens.
  void AddTranslatedLabel(engine::ui::Text& label, std::string text) { _labels.emplace_back(&label, std::move(text)); }
  void Inject(engine::Container& container) override;

  void Open() override;
  void Close() override;
  bool IsOpen() const override;

  void OnStoryButtonClicked(StoryType storyType);
  void OnCloseClick();
  engine::Routine ShowDelayed();
  // In hierarchy order: the intro's, the first outro's, the second outro's.
  const std::array<UIStoryButton*, StoryCount>& StoryButtons() const { return _storyButtons; }

  static std::unique_ptr<engine::GameObject> Build(const std::string& artFolder = DefaultArtFolder());
  static std::string DefaultArtFolder();

 protected:
  void OnEnable() override;
  // The back key shuts the browser, so it never stays open over the screen the map leads to.
  void Update() override;

 private:
  void CollectButtons();

  engine::Transform* _content = nullptr;
  engine::GameObject* _buttonsContainer = nullptr;
  GameFlow* _gameFlowController = nullptr;
  const ProgressManager* _progressManager = nullptr;
  GameSounds* _sounds = nullptr;
  engine::Component* _routineHost = nullptr;
  const engine::Keys* _keys = nullptr;
  std::array<UIStoryButton*, StoryCount> _storyButtons{};
  bool _collected = false;
  bool _translated = false;
  std::vector<std::pair<engine::ui::Text*, std::string>> _labels;
};

}  // namespace game
