// Reading a content or settings file as JSON. What went wrong is kept apart from how it is said:
// each loader words its refusals as its files always have, and players, tests and tools read them.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

enum class FileReadStatus { Read, CannotOpen, Folder, CannotRead };

// The whole file, byte for byte (empty unless Read). A folder is named as one: it would open and
// then fail to read.
FileReadStatus ReadFileText(const std::string& path, std::string& text);

// Why some text is not JSON, in the library's terms.
struct JsonParseError {
  // False for a number beyond any double ("1e999"), which the library reports apart from syntax.
  bool syntax = true;
  // The library's count: one past the byte where it stopped.
  size_t byte = 0;
  // Line and column (from 1) of the byte where it stopped.
  size_t line = 1;
  size_t column = 1;
  // The library's whole message, with its code.
  std::string what;

  // The message without its "[json.exception...] " code.
  std::string Reason() const;
  // The message from "syntax error" on, or empty.
  std::string SyntaxDetail() const;
};

template <typename Json>
struct JsonParseResult {
  Json value;
  std::optional<JsonParseError> error;
};

// Parses the whole text; ill-formed UTF-8 inside strings is an error too.
template <typename Json = nlohmann::json>
JsonParseResult<Json> ParseJsonText(const std::string& text);

extern template JsonParseResult<nlohmann::json> ParseJsonText(const std::string&);
extern template JsonParseResult<nlohmann::ordered_json> ParseJsonText(const std::string&);

// How a loader refuses a file it cannot use, after "path: ".
struct JsonFileWords {
  const char* cannotOpen = "cannot open file";
  // Also for a folder or a file that cannot be read: to such a loader, none holds JSON.
  const char* notJson = "not valid JSON";
};

// The file parsed, or a JsonError in the loader's words.
nlohmann::json LoadJsonFile(const std::string& path, const JsonFileWords& words = {});

}  // namespace engine
