// The story screen: shows one of the three sequences and reports its end once. A sequence ends
// by its own end signal (EndStory), or by a tap (or the back key) once it has run for more than a
// second, so the tap that led here cannot skip it.
//
// Lives under the story screen's root, which the game flow activates; listens to fingers and keys
// only while that root is active. Needs engine::Touch and engine::Keys bound.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/injectable.h"
#include "game/shell/flow/screens.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
class Keys;
class Touch;
struct Finger;
}  // namespace engine

namespace game {

class StoryController : public engine::Component, public engine::Injectable, public StoryScreen {
 public:
  // Taps this soon after the start are ignored.
  static constexpr float MinimumShowTime = 1.0F;
  static constexpr const char* SkipHintText = "[STORY_TAP_TO_SKIP]";

  struct Containers {
    engine::GameObject* intro = nullptr;
    engine::GameObject* outro1 = nullptr;
    engine::GameObject* outro2 = nullptr;
  };
  void SetContainers(const Containers& containers) { _containers = containers; }
  // The "tap to skip" hint, shown once a tap would end the story.
  void SetSkipHint(engine::ui::CanvasGroup* group, engine::ui::Text* text) {
    _skipHint = group;
    _skipHintText = text;
  }
  void Inject(engine::Container& container) override;

  void ShowStory(StoryType storyType, std::function<void()> onComplete) override;
  void PrepareStory(StoryType storyType) override;
  // The end signal of a sequence: ends it at any time, at most once.
  void EndStory();

  bool StoryEnded() const { return _storyEnded; }
  double StartStoryTime() const { return _startStoryTime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFingerDown(const engine::Finger& finger);
  void TryToSkip();
  engine::GameObject* ContainerOf(StoryType storyType) const;
  void ShowSkipHint();

  Containers _containers;
  double _startStoryTime = 0.0;
  // True until a story is shown, so a stray tap before any story ends nothing.
  bool _storyEnded = true;
  std::function<void()> _onComplete;
  engine::Touch* _touch = nullptr;
  engine::Keys* _keys = nullptr;
  engine::EventHandle _fingerDown;
  engine::ui::CanvasGroup* _skipHint = nullptr;
  engine::ui::Text* _skipHintText = nullptr;
  bool _translated = false;
};

}  // namespace game
