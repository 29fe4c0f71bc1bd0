/*
 * Sends each line, under one mutex, to standard error unless quiet, to the log file if one is
 * open, and to the listeners. All functions share one LogState, created on first use.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool quiet = false;
  int nextId = 1;
  std::map<int, Log::Listener> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Held until the listeners return, so lines from different threads stay whole; a listener must
  // not call Log itself, since std::mutex is not recursive.
  std::lock_guard lock(s.mutex);
  const char* tag = level == LogLevel::Error ? "error" : "info";
  // A string_view need not end in a null character, so the length is passed as the precision.
  if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
  if (s.file != nullptr) {
    std::fprintf(s.file, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
    // Flushed per line, so the file holds the last lines even if the process crashes.
    std::fflush(s.file);
  }
  std::string line(message);
  for (auto& [id, listener] : s.listeners) listener(level, line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  // Each run starts a fresh file, so the log shows one session.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!path.empty() && s.file == nullptr) std::fprintf(stderr, "[error] Cannot open log file %s\n", path.c_str());
}

void Log::SetQuiet(bool quiet) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

}  // namespace engine
