// What is stored about hints: how many times each level's hint was taken, and the player's
// choice never to be offered one. The options write the switch and the hints read it, so the keys
// live here, below both.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Settings;
}

namespace game {

class HintSettings {
 public:
  static constexpr const char* NeverOfferKey = "NeverOfferHints";

  explicit HintSettings(engine::Settings& settings) : _settings(&settings) {}

  static std::string HintCountKey(int32_t levelId);
  int HintCount(int32_t levelId) const;
  void AddHint(int32_t levelId);

  bool NeverOffer() const;
  void SetNeverOffer(bool never);

 private:
  engine::Settings* _settings;
};

}  // namespace game
