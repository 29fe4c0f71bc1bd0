#include "engine/storage/settings_format.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Insertion order keeps "version" ahead of the values in the file.
using json = nlohmann::ordered_json;

constexpr int FormatVersion = 1;
constexpr const char* NaNText = "NaN";
constexpr const char* InfinityText = "Infinity";
constexpr const char* NegativeInfinityText = "-Infinity";

// Each reader returns the value, or sets the reason it was refused.
bool ReadInt(const json& value, SettingValue& out, std::string& reason) {
  bool fits = false;
  if (value.is_number_unsigned())
    fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  else if (value.is_number_integer())
    fits = value.get<int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) {
    reason = "the value is not a 32-bit integer";
    return false;
  }
  out = static_cast<int>(value.get<int64_t>());
  return true;
}

bool ReadFloat(const json& value, SettingValue& out, std::string& reason) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == NaNText)
      out = std::numeric_limits<float>::quiet_NaN();
    else if (text == InfinityText)
      out = std::numeric_limits<float>::infinity();
    else if (text == NegativeInfinityText)
      out = -std::numeric_limits<float>::infinity();
    else
      reason = "the value is not a number";
    return reason.empty();
  }
  if (!value.is_number()) {
    reason = "the value is not a number";
    return false;
  }
  double number = value.get<double>();
  if (std::fabs(number) > std::numeric_limits<float>::max()) {
    reason = "the value is out of the float range";
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

bool ReadEntry(const json& entry, SettingValue& out, std::string& reason) {
  if (!entry.is_object()) {
    reason = "the entry is not an object";
    return false;
  }
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || !type->is_string()) {
    reason = "the entry has no \"type\" string";
    return false;
  }
  if (value == entry.end()) {
    reason = "the entry has no \"value\"";
    return false;
  }
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") return ReadInt(*value, out, reason);
  if (name == "float") return ReadFloat(*value, out, reason);
  if (name == "string") {
    if (value->is_string())
      out = value->get<std::string>();
    else
      reason = "the value is not a string";
    return reason.empty();
  }
  reason = fmt::format("unknown type \"{}\"", name);
  return false;
}

json FloatToJson(float value) {
  if (std::isnan(value)) return NaNText;
  if (std::isinf(value)) return value > 0 ? InfinityText : NegativeInfinityText;
  // Every float is exactly a double, and the double is written so that it reads back exactly.
  return static_cast<double>(value);
}

json EntryToJson(const SettingValue& value) {
  if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", FloatToJson(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

}  // namespace

ParsedSettings ParseSettings(const std::string& text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw SettingsFormatError(fmt::format("parse error at byte {}", e.byte));
  } catch (const json::exception& e) {
    // Numbers too large for a double come out as range errors, not parse errors.
    throw SettingsFormatError(fmt::format("unreadable JSON ({})", e.what()));
  }
  if (!root.is_object()) throw SettingsFormatError("the top level is not an object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer())
    throw SettingsFormatError("\"version\" is missing or not an integer");
  if (version->get<int64_t>() != FormatVersion)
    throw SettingsFormatError(fmt::format("unsupported version {}", version->dump()));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) throw SettingsFormatError("\"values\" is missing or not an object");

  ParsedSettings parsed;
  for (auto& [key, entry] : values->items()) {
    SettingValue value;
    std::string reason;
    if (ReadEntry(entry, value, reason))
      parsed.values.emplace(key, std::move(value));
    else
      parsed.rejected.push_back(fmt::format("\"{}\": {}", key, reason));
  }
  return parsed;
}

std::string FormatSettings(const SettingValues& values) {
  json entries = json::object();
  for (auto& [key, value] : values) entries[key] = EntryToJson(value);
  json root = {{"version", FormatVersion}, {"values", std::move(entries)}};
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
