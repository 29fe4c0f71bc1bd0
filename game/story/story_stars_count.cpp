/*
 * Writes earned and total stars into the label on activation, as in "12/111"; changes made while
 * it stays active show at the next activation, and without a label or manager nothing is written.
 */
#include "game/story/story_stars_count.h"

#include <fmt/format.h>

#include "engine/di/container.h"
#include "engine/ui/text.h"
#include "game/level/progress/progress_manager.h"

namespace game {

void StoryStarsCount::Inject(engine::Container& container) { _progressManager = &container.Resolve<ProgressManager>(); }

void StoryStarsCount::OnEnable() {
  if (_text == nullptr || _progressManager == nullptr) return;
  _text->SetText(fmt::format(Format, _progressManager->GetTotalStarsEarned(), _progressManager->GetTotalStars()));
}

}  // namespace game
