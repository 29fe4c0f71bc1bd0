/*
 * Keeps the lock state in the overlay's own active flag instead of a separate field, so a button
 * without an overlay counts as unlocked.
 */
#include "game/story/ui_story_button.h"

#include "engine/core/game_object.h"

namespace game {

void UIStoryButton::SetUnlocked(bool unlocked) {
  if (_lockedObject != nullptr) _lockedObject->SetActive(!unlocked);
}

bool UIStoryButton::Locked() const { return _lockedObject != nullptr && _lockedObject->ActiveSelf(); }

void UIStoryButton::OnClick() {
  if (Locked()) return;
  if (_callback) _callback(_storyType);
}

}  // namespace game
