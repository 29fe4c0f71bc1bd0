// The popup the map opens for a level: its number, state and missions, and the start button.
// The map holds it through this face; UILevelStartPopup implements it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game {

class LevelStartPopup {
 public:
  virtual ~LevelStartPopup() = default;

  // Raised by the start button, after the popup begins to close.
  engine::Event<> LevelStartClickedEvent;

  // Opens the popup for the level, on the side of the screen away from the cat (world position).
  virtual void Show(int levelId, engine::Vector2 catWorldPosition) = 0;
  // Closes it (animated); does nothing when it is shut.
  virtual void Close() = 0;
  // True from Show until the closing animation ends.
  virtual bool IsOpen() const = 0;
};

}  // namespace game
