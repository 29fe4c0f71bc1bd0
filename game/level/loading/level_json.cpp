#include "game/level/loading/level_json.h"

#include <optional>

#include "engine/json/json_element.h"
#include "engine/json/json_file.h"
#include "game/tools/tool_type.h"

namespace game::level_json {

void Fail(const std::string& where, const std::string& problem) { engine::JsonFail(where, problem); }

const nlohmann::json& Require(const nlohmann::json& object, const char* field, const std::string& where) {
  return engine::JsonElement(object, where).Require(field);
}

std::string ReadText(const std::string& path) {
  std::string text;
  engine::FileReadStatus status = engine::ReadFileText(path, text);
  if (status == engine::FileReadStatus::Folder) Fail(path, "is a folder, not a file");
  if (status == engine::FileReadStatus::CannotOpen) Fail(path, "cannot open file");
  if (status == engine::FileReadStatus::CannotRead) Fail(path, "cannot be read");
  return text;
}

nlohmann::json ParseText(const std::string& text, const std::string& where) {
  engine::JsonParseResult parsed = engine::ParseJsonText(text);
  if (!parsed.error) return std::move(parsed.value);
  // The library's own message says what it met there (a truncated file, a byte that is not UTF-8).
  if (parsed.error->syntax) {
    std::string detail = parsed.error->SyntaxDetail();
    Fail(where, "not valid JSON at byte " + std::to_string(parsed.error->byte) + (detail.empty() ? "" : ": " + detail));
  }
  // A number beyond any double ("1e999") is no parse error to the library, but it is to us.
  Fail(where, "not valid JSON: " + parsed.error->Reason());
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
