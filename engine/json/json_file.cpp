/*
 * Reads files and parses JSON, handing failures back as data until the last step. Reading gives a
 * status and the bytes; parsing gives a value or an error placed by line and column. The loader
 * joins the two and refuses through JsonFail.
 */
#include "engine/json/json_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/json/json_element.h"

namespace engine {
namespace {

// Where the parser stopped, counted the way an editor shows it.
void Locate(const std::string& text, JsonParseError& error) {
  size_t position = std::min<size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
  size_t lineStart = text.rfind('\n', position == 0 ? std::string::npos : position - 1);
  error.line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
  error.column = lineStart == std::string::npos ? position + 1 : position - lineStart;
}

}  // namespace

FileReadStatus ReadFileText(const std::string& path, std::string& text) {
  text.clear();
  std::error_code ec;
  // With an error code a missing path does not throw here; it fails at the open below.
  if (std::filesystem::is_directory(path, ec)) return FileReadStatus::Folder;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileReadStatus::CannotOpen;
  // The last block is usually short, which fails read() though gcount() still counts it: 5000
  // bytes arrive as 4096, then 904.
  char buffer[4096];
  while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) text.append(buffer, static_cast<size_t>(in.gcount()));
  return in.bad() ? FileReadStatus::CannotRead : FileReadStatus::Read;
}

std::string JsonParseError::Reason() const {
  size_t codeEnd = what.find("] ");
  return codeEnd == std::string::npos ? what : what.substr(codeEnd + 2);
}

std::string JsonParseError::SyntaxDetail() const {
  size_t cut = what.find("syntax error");
  return cut == std::string::npos ? std::string() : what.substr(cut);
}

template <typename Json>
JsonParseResult<Json> ParseJsonText(const std::string& text) {
  JsonParseResult<Json> result;
  try {
    result.value = Json::parse(text);
  } catch (const typename Json::parse_error& e) {
    result.error = JsonParseError{true, e.byte, 1, 1, e.what()};
    Locate(text, *result.error);
  } catch (const typename Json::exception& e) {
    // Such as a number too large for a double: no parse error to the library, but one to us.
    result.error = JsonParseError{false, 0, 1, 1, e.what()};
  }
  // Discarded rather than null, since null is itself a valid document.
  if (result.error) result.value = Json(Json::value_t::discarded);
  return result;
}

template JsonParseResult<nlohmann::json> ParseJsonText(const std::string&);
template JsonParseResult<nlohmann::ordered_json> ParseJsonText(const std::string&);

nlohmann::json LoadJsonFile(const std::string& path, const JsonFileWords& words) {
  std::string text;
  FileReadStatus status = ReadFileText(path, text);
  if (status == FileReadStatus::CannotOpen) JsonFail(path, words.cannotOpen);
  JsonParseResult parsed = ParseJsonText(text);
  if (status != FileReadStatus::Read || parsed.error) JsonFail(path, words.notJson);
  // A member of a local is not moved implicitly.
  return std::move(parsed.value);
}

}  // namespace engine
