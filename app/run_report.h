// The JSON report of a run: what the game showed and every error line logged.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class RunReport {
 public:
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  void SetFrames(long long frames) { _fields["frames"] = frames; }
  // Adds or replaces a top-level field.
  void Set(const std::string& key, nlohmann::json value) { _fields[key] = std::move(value); }
  std::vector<std::string> Errors() const;

  // Returns false (and logs) when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  int _listener = 0;
  mutable std::mutex _mutex;
  std::vector<std::string> _errors;
  nlohmann::json _fields = nlohmann::json::object();
};

}  // namespace app
