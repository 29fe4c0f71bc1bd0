// Object tags the game compares against.
#pragma once

namespace game {

struct Tags {
  // The level's target (the cat); trigger areas that react only to it check this tag.
  static constexpr const char* GoalTarget = "GoalTarget";
};

}  // namespace game
