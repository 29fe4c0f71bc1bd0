// Game events with typed parameters, forwarded to the analytics service once it has said it is
// usable. Our service keeps everything on the device: one JSON line per event appended to
// analytics.jsonl in the preferences folder, for example
//
//   {"event":"LevelComplete","parameters":[{"name":"LevelId","value":4},{"name":"Fast","value":"true"}]}
//
// Integer parameters are written as JSON integers, floating-point ones always with a fraction
// ("2.0"), so a reader tells them apart; non-finite floats are written as null.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/initializable.h"
#include "engine/di/injectable.h"
#include "game/services/game_analytics.h"

namespace game {

// One parameter as the service takes it: an integer, a floating-point number or a string.
struct AnalyticsParameter {
  std::string Name;
  std::variant<int64_t, double, std::string> Value;

  bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics service with its crash reporter.
class AnalyticsService {
 public:
  static constexpr const char* AvailableStatus = "available";

  virtual ~AnalyticsService() = default;
  // Checks, and where it can fixes, what the service needs; done receives the status, perhaps
  // later and on another thread.
  virtual void CheckAndFixDependencies(std::function<void(const std::string& status)> done) = 0;
  virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Appends events to a local file. A write that fails is logged once, and the game goes on; the
// next failure after a successful write is logged again. Uncaught exceptions, once reported as
// fatal, end up in the same file as a "FatalException" event with a "Message" parameter.
class LocalAnalyticsService : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(std::string path);
  ~LocalAnalyticsService() override;

  // Always "available": nothing outside the device is needed.
  void CheckAndFixDependencies(std::function<void(const std::string& status)> done) override;
  void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
  bool _writeFailureLogged = false;
  bool _reportsFatal = false;
};

class AnalyticsManager : public GameAnalytics, public engine::Injectable, public engine::Initializable {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  // For the container, which then calls Inject.
  AnalyticsManager() = default;
  explicit AnalyticsManager(std::unique_ptr<AnalyticsService> service);

  // Writes to FileName in the stored settings' folder.
  void Inject(engine::Container& container) override;
  // Asks the service to check its dependencies; events count from its answer "available" on.
  void Initialize() override;

  // Dropped silently before the service is ready; nothing is queued.
  void Event(const std::string& eventName, const AnalyticsParameters& parameters = {}) override;

  bool ServiceReady() const { return _serviceReady.load(); }

 private:
  void OnDependenciesChecked(const std::string& status);

  std::unique_ptr<AnalyticsService> _service;
  // Set from the service's answer, which may come from another thread.
  std::atomic<bool> _serviceReady{false};
};

}  // namespace game
