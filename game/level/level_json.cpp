#include "game/level/level_json.h"

#include <optional>

#include "engine/json/json_file.h"
#include "game/tools/tool_type.h"

namespace game::level_json {

std::string ReadText(const std::string& path) {
  std::string text;
  engine::FileReadStatus status = engine::ReadFileText(path, text);
  if (status == engine::FileReadStatus::Folder) engine::JsonFail(path, "is a folder, not a file");
  if (status == engine::FileReadStatus::CannotOpen) engine::JsonFail(path, "cannot open file");
  if (status == engine::FileReadStatus::CannotRead) engine::JsonFail(path, "cannot be read");
  return text;
}

nlohmann::json ParseText(const std::string& text, const std::string& where) {
  engine::JsonParseResult parsed = engine::ParseJsonText(text);
  if (!parsed.error) return std::move(parsed.value);
  const engine::JsonParseError& error = *parsed.error;
  // The library's own words say what it met there (a truncated file, a byte that is not UTF-8); a
  // number beyond any double ("1e999") is no syntax error to it, but it is to us.
  std::string detail = error.SyntaxDetail();
  std::string problem = error.syntax ? "not valid JSON at byte " + std::to_string(error.byte) + (detail.empty() ? "" : ": " + detail)
                                     : "not valid JSON: " + error.Reason();
  engine::JsonFail(where, problem);
}

LevelToolData ReadLevelToolData(const engine::JsonElement& entry) {
  entry.RequireObject("must be an object with \"ToolType\" and \"Uses\"");
  const nlohmann::json& type = entry.Require("ToolType");
  std::optional<ToolType> tool = type.is_string() ? ToolTypeFromName(type.get<std::string>()) : std::nullopt;
  if (!tool) entry.FailField("ToolType", "must name a tool (Bomb, Mine, Portal, Attractor, Sand, Acid, Water, Lava, Eraser)");
  const nlohmann::json& uses = entry.Require("Uses");
  // Unsigned and in range before converting: a larger number would wrap into some other count.
  if (!uses.is_number_unsigned() || uses.get<uint64_t>() > static_cast<uint64_t>(MaxToolUses))
    entry.FailField("Uses", "must be a whole number from 0 to " + std::to_string(MaxToolUses) + ", not " + uses.dump());
  return {*tool, static_cast<int32_t>(uses.get<uint64_t>())};
}

}  // namespace game::level_json
