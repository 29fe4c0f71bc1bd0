// One story's button in the story browser: its picture and title, and a lock overlay that makes
// it refuse clicks while it is shown.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "game/services/game_flow.h"

namespace engine {
class GameObject;
}

namespace game {

class UIStoryButton : public engine::Component {
 public:
  void SetStoryType(StoryType storyType) { _storyType = storyType; }
  void SetLockedObject(engine::GameObject* lockedObject) { _lockedObject = lockedObject; }
  StoryType Type() const { return _storyType; }

  // The lock overlay is active exactly when unlocked is false.
  void SetUnlocked(bool unlocked);
  bool Locked() const;
  void SetClickCallback(std::function<void(StoryType)> callback) { _callback = std::move(callback); }
  // Bound to the button; ignored while locked.
  void OnClick();

 private:
  StoryType _storyType = StoryType::Intro;
  engine::GameObject* _lockedObject = nullptr;
  std::function<void(StoryType)> _callback;
};

}  // namespace game
