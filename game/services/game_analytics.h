// The game events that progress reports. The analytics manager forwards them to the service;
// where nothing is bound (tests, tools) Silent() drops them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace game {

// What game code may hand over. Null and points have no parameter kind in the service: they are
// left out of the event.
using AnalyticsValue =
    std::variant<std::monostate, int32_t, int64_t, std::string, bool, float, double, engine::Vector2>;
// Name and value pairs, sent in this order.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;
  static GameAnalytics& Silent();

  virtual void Event(const std::string& eventName, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace game
