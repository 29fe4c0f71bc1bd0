#include "game/level/loading/level_json.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "game/tools/tool_type.h"

namespace game::level_json {

void Fail(const std::string& where, const std::string& problem) { throw std::runtime_error(where + ": " + problem); }

const nlohmann::json& Require(const nlohmann::json& object, const char* field, const std::string& where) {
  auto it = object.find(field);
  if (it == object.end()) Fail(where, std::string("\"") + field + "\" is missing");
  return *it;
}

std::string ReadText(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) Fail(path, "is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot open file");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) Fail(path, "cannot be read");
  return text.str();
}

nlohmann::json ParseText(const std::string& text, const std::string& where) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& ex) {
    // The library's own message says what it met there (a truncated file, a byte that is not UTF-8).
    std::string detail = ex.what();
    size_t cut = detail.find("syntax error");
    Fail(where, "not valid JSON at byte " + std::to_string(ex.byte) + (cut != std::string::npos ? ": " + detail.substr(cut) : ""));
  } catch (const nlohmann::json::out_of_range& ex) {
    // A number beyond any double ("1e999") is no parse error to the library, but it is to us.
    std::string detail = ex.what();
    size_t cut = detail.find("] ");
    Fail(where, "not valid JSON: " + (cut != std::string::npos ? detail.substr(cut + 2) : detail));
  }
}

LevelToolData ReadLevelToolData(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "must be an object with \"ToolType\" and \"Uses\"");
  const nlohmann::json& type = Require(entry, "ToolType", where);
  std::optional<ToolType> tool = type.is_string() ? ToolTypeFromName(type.get<std::string>()) : std::nullopt;
  if (!tool) Fail(where, "\"ToolType\" must name a tool (Bomb, Mine, Portal, Attractor, Sand, Acid, Water, Lava, Eraser)");
  const nlohmann::json& uses = Require(entry, "Uses", where);
  // Unsigned and in range before converting: a larger number would wrap into some other count.
  if (!uses.is_number_unsigned() || uses.get<uint64_t>() > static_cast<uint64_t>(MaxToolUses))
    Fail(where, "\"Uses\" must be a whole number from 0 to " + std::to_string(MaxToolUses) + ", not " + uses.dump());
  return {*tool, static_cast<int32_t>(uses.get<uint64_t>())};
}

}  // namespace game::level_json
