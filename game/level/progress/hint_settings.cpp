#include "game/level/progress/hint_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/storage/settings.h"

namespace game {

std::string HintSettings::HintCountKey(int32_t levelId) { return fmt::format("hints_{0}", levelId); }

// A hand-edited negative count is read as none rather than going on from below zero.
int HintSettings::HintCount(int32_t levelId) const { return std::max(0, _settings->GetInt(HintCountKey(levelId))); }

// Saved at once, like every choice the player makes, so a crash loses none of them.
void HintSettings::AddHint(int32_t levelId) {
  _settings->SetInt(HintCountKey(levelId), HintCount(levelId) + 1);
  _settings->Save();
}

bool HintSettings::NeverOffer() const { return _settings->GetInt(NeverOfferKey) != 0; }

void HintSettings::SetNeverOffer(bool never) {
  _settings->SetInt(NeverOfferKey, never ? 1 : 0);
  _settings->Save();
}

}  // namespace game
