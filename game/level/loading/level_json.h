// Reading the level list and the level files: every problem is a std::runtime_error that starts
// with where it was found ("levels.json: level 2: ...").
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/tools/level_tool_data.h"

namespace game::level_json {

// The most uses a level may give a tool or a challenge allow: far beyond any level's need (a sand
// tool counts grains), and far inside a 32-bit count.
constexpr int32_t MaxToolUses = 1000000;

// A refusal "where: problem", an engine::JsonError.
[[noreturn]] void Fail(const std::string& where, const std::string& problem);
// The field, or the error that it is missing.
const nlohmann::json& Require(const nlohmann::json& object, const char* field, const std::string& where);
// The text of a level file; a folder, a missing or an unreadable file is refused by name.
std::string ReadText(const std::string& path);
// JSON text parsed; broken text is refused with the byte where it breaks.
nlohmann::json ParseText(const std::string& text, const std::string& where);
// A {"ToolType": name, "Uses": n} record: a level's allowance or a challenge's limit.
LevelToolData ReadLevelToolData(const nlohmann::json& entry, const std::string& where);

}  // namespace game::level_json
