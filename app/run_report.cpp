#include "app/run_report.h"

#include <fstream>

#include "engine/core/log.h"

namespace app {

RunReport::RunReport() {
  // Error lines may come from the simulation thread.
  _listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level != engine::LogLevel::Error) return;
    std::lock_guard lock(_mutex);
    _errors.push_back(line);
  });
}

RunReport::~RunReport() { engine::Log::RemoveListener(_listener); }

std::vector<std::string> RunReport::Errors() const {
  std::lock_guard lock(_mutex);
  return _errors;
}

bool RunReport::Write(const std::string& path) const {
  nlohmann::json report = _fields;
  report["errors"] = Errors();
  // Made whole before the file is touched; a stray byte that is not UTF-8 (from a broken strings
  // file, say) becomes U+FFFD instead of costing the whole report.
  std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::ofstream out(path, std::ios::trunc);
  out << text << "\n";
  out.close();
  if (!out) {
    engine::Log::Error("Cannot write the report to {}", path);
    return false;
  }
  return true;
}

}  // namespace app
