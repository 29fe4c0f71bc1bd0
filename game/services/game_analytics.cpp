/*
 * The fallback analytics is one shared object, built on first use, whose Event ignores what it is
 * given.
 */
#include "game/services/game_analytics.h"

namespace game {
namespace {

class SilentAnalytics final : public GameAnalytics {
 public:
  void Event(const std::string&, const AnalyticsParameters&) override {}
};

}  // namespace

GameAnalytics& GameAnalytics::Silent() {
  static SilentAnalytics silent;
  return silent;
}

}  // namespace game
