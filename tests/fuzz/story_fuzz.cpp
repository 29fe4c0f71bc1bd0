// Feeds arbitrary bytes to the story reader: only std::runtime_error may come out, and a story
// that is read has panels, lasts a finite time no longer than a story may, and names its pictures.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/story/story_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  game::StorySequence story;
  try {
    story = game::StorySequence::Parse(text, "intro.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (story.panels.empty()) std::abort();
  float duration = story.Duration();
  if (!std::isfinite(duration) || duration <= 0.0F || duration > game::StorySequence::MaxDuration) std::abort();
  for (const game::StoryPanel& panel : story.panels)
    if (!(panel.duration > 0.0F) || !std::isfinite(panel.duration)) std::abort();
  for (const std::string& name : story.ArtNames())
    if (name.empty()) std::abort();
  return 0;
}
