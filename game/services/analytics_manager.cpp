/*
 * Turns game events into JSON lines appended to a local file, and records an exception that ends
 * the program in the same file. AnalyticsManager drops events until its service reports itself
 * available; from then on Event converts the parameters and LogEvent writes them through EventLine
 * and AppendLine. The same answer turns on crash reporting, whose path and handler are
 * process-wide state under one mutex. A service must be set, by the constructor or Inject, before
 * Initialize can ask it anything.
 */
#include "game/services/analytics_manager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Narrows each value to the three types the service takes. A float is widened, not rounded, so
// 0.1F is written as 0.10000000149011612. A type without a branch here would be dropped without an
// error.
std::vector<AnalyticsParameter> ToServiceParameters(const AnalyticsParameters& parameters) {
  std::vector<AnalyticsParameter> converted;
  converted.reserve(parameters.size());
  for (const auto& parameter : parameters) {
    // A named reference, not a structured binding: clang before 16 cannot capture those.
    const auto& name = parameter.first;
    const auto& value = parameter.second;
    std::visit(
        [&converted, &name](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>)
            converted.push_back({name, std::string(v ? "true" : "false")});
          else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
            converted.push_back({name, static_cast<int64_t>(v)});
          else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            converted.push_back({name, static_cast<double>(v)});
          else if constexpr (std::is_same_v<T, std::string>)
            converted.push_back({name, v});
        },
        value);
  }
  return converted;
}

std::string EventLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Made an array explicitly, so an event without parameters gets [] and not null.
  Json list = Json::array();
  for (const AnalyticsParameter& p : parameters) {
    Json entry;
    entry["name"] = p.Name;
    std::visit([&entry](const auto& v) { entry["value"] = v; }, p.Value);
    list.push_back(std::move(entry));
  }
  Json line;
  line["event"] = name;
  line["parameters"] = std::move(list);
  // Replacement characters keep a line with broken UTF-8 readable instead of losing the event.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AppendLine(const std::string& path, const std::string& line, std::string& problem) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // The error code is not examined: if the folder cannot be made, opening the file fails and is
  // reported below.
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  // Forces buffered text out, so that a failed write shows in the stream's state before it is
  // tested.
  out.flush();
  if (out) return true;
  problem = errno != 0 ? std::strerror(errno) : "write failed";
  return false;
}

// The crash reporter: one process-wide handler that records the exception ending the program.
std::mutex crashMutex;
// Guarded by crashMutex. There is one path for the whole process, the last one set; empty means
// nothing is recorded.
std::string crashPath;
std::terminate_handler previousTerminate = nullptr;
bool crashHandlerInstalled = false;

void OnTerminate() {
  // Stays as it is for an exception not derived from std::exception, and when terminate was called
  // with no exception in flight.
  std::string message = "unknown exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& ex) {
      message = ex.what();
    } catch (...) {
    }
  }
  std::terminate_handler next = nullptr;
  {
    // The lock covers only the shared state and the write; it is released before the previous
    // handler runs, which may not return.
    std::lock_guard lock(crashMutex);
    std::string problem;
    if (!crashPath.empty()) AppendLine(crashPath, EventLine("FatalException", {{"Message", message}}), problem);
    next = previousTerminate;
  }
  if (next != nullptr) next();
  std::abort();
}

void ReportCrashesTo(const std::string& path) {
  std::lock_guard lock(crashMutex);
  crashPath = path;
  // Installing twice would store OnTerminate as its own predecessor, and it would then call itself
  // without end. A second call therefore changes only the path.
  if (!crashHandlerInstalled) {
    previousTerminate = std::set_terminate(&OnTerminate);
    crashHandlerInstalled = true;
  }
}

void StopReportingCrashesTo(const std::string& path) {
  std::lock_guard lock(crashMutex);
  // A service whose path has since been replaced must not switch off reporting for the newer one.
  if (crashPath != path) return;
  crashPath.clear();
  if (crashHandlerInstalled) {
    std::set_terminate(previousTerminate);
    crashHandlerInstalled = false;
  }
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::string path) : _path(std::move(path)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
  if (_reportsFatal) StopReportingCrashesTo(_path);
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(const std::string& status)> done) {
  // Answers before returning, so with this service the manager is ready as soon as Initialize
  // returns.
  done(AvailableStatus);
}

void LocalAnalyticsService::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  if (fatal == _reportsFatal) return;
  _reportsFatal = fatal;
  if (fatal)
    ReportCrashesTo(_path);
  else
    StopReportingCrashesTo(_path);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // AppendLine reads errno to describe a failure; a value left by an earlier call would give the
  // wrong reason.
  errno = 0;
  std::string problem;
  if (AppendLine(_path, EventLine(name, parameters), problem)) {
    _writeFailureLogged = false;
    return;
  }
  if (_writeFailureLogged) return;
  _writeFailureLogged = true;
  engine::Log::Error("Cannot write analytics event {0} to {1}: {2}", name, _path, problem);
}

AnalyticsManager::AnalyticsManager(std::unique_ptr<AnalyticsService> service) : _service(std::move(service)) {}

void AnalyticsManager::Inject(engine::Container& container) {
  const std::string& folder = container.Resolve<engine::Settings>().Folder();
  // Replaces any service given to the constructor.
  _service = std::make_unique<LocalAnalyticsService>((fs::path(folder) / FileName).string());
}

void AnalyticsManager::Initialize() {
  if (!_service) return;
  _service->CheckAndFixDependencies([this](const std::string& status) { OnDependenciesChecked(status); });
}

void AnalyticsManager::OnDependenciesChecked(const std::string& status) {
  if (status != AnalyticsService::AvailableStatus) {
    engine::Log::Error("Could not resolve all analytics dependencies: {0}", status);
    return;
  }
  _serviceReady = true;
  _service->SetReportUncaughtExceptionsAsFatal(true);
}

void AnalyticsManager::Event(const std::string& eventName, const AnalyticsParameters& parameters) {
  // Also guards the pointer: the flag is set only by a service's answer, so past this line there
  // is a service.
  if (!_serviceReady) return;
  _service->LogEvent(eventName, ToServiceParameters(parameters));
}

}  // namespace game
