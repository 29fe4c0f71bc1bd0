// The development log: information and error lines to standard error, a log file and listeners.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, std::string_view message);

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  // Also writes every line to this file (emptied first); an empty path closes it.
  static void SetFile(const std::string& path);
  // Quiet stops the standard-error copy (tests that provoke errors on purpose).
  static void SetQuiet(bool quiet);
  // A listener sees every line from any thread; the returned id removes it.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
