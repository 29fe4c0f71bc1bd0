#include "engine/storage/settings_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/json_file.h"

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

// How far the salvage looks for the end of a string and of an entry: far beyond any real one,
// and short enough that a damaged file of any size is scanned in time proportional to its size.
constexpr size_t MaxEntryScan = 4096;
constexpr size_t None = std::string::npos;

// One past the closing quote of the string that opens at text[start], or None. A string never
// spans a line, so a lost quote costs one line, not the rest of the file.
size_t StringEnd(const std::string& text, size_t start) {
  size_t end = std::min(text.size(), start + MaxEntryScan);
  for (size_t i = start + 1; i < end; ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
    else if (text[i] == '\n')
      return None;
  }
  return None;
}

size_t SkipSpace(const std::string& text, size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  return i;
}

// One past the '}' that closes the entry opening at text[open] ('{'), or None: an entry holds
// strings and numbers, never another object.
size_t EntryEnd(const std::string& text, size_t open) {
  size_t end = std::min(text.size(), open + MaxEntryScan);
  for (size_t i = open + 1; i < end; ++i) {
    if (text[i] == '{') return None;
    if (text[i] == '}') {
      // A stray brace inside a number would cut it short: what follows an entry is the next one
      // or the end of the values.
      size_t next = SkipSpace(text, i + 1);
      bool ends = next == text.size() || text[next] == ',' || text[next] == '}' || text[next] == '"';
      return ends ? i + 1 : None;
    }
    if (text[i] == '"') {
      size_t after = StringEnd(text, i);
      if (after == None) return None;
      i = after - 1;
    }
  }
  return None;
}

json ParseOrDiscard(const std::string& text) {
  try {
    return json::parse(text, nullptr, false);
  } catch (const json::exception&) {
    return json(json::value_t::discarded);
  }
}

}  // namespace

ParsedSettings SalvageSettings(const std::string& text) {
  ParsedSettings salvaged;
  for (size_t i = text.find('"'); i != None; i = text.find('"', i)) {
    size_t keyEnd = StringEnd(text, i);
    size_t colon = keyEnd == None ? None : SkipSpace(text, keyEnd);
    size_t open = colon < text.size() && text[colon] == ':' ? SkipSpace(text, colon + 1) : None;
    size_t close = open < text.size() && text[open] == '{' ? EntryEnd(text, open) : None;
    json key = close == None ? json() : ParseOrDiscard(text.substr(i, keyEnd - i));
    json entry = key.is_string() ? ParseOrDiscard(text.substr(open, close - open)) : json();
    if (!entry.is_object()) {
      ++i;
      continue;
    }
    SettingValue value;
    std::string reason;
    const auto& name = key.get_ref<const std::string&>();
    if (ReadEntry(entry, value, reason))
      salvaged.values.insert_or_assign(name, std::move(value));
    else
      salvaged.rejected.push_back(fmt::format("\"{}\": {}", name, reason));
    i = close;
  }
  return salvaged;
}

ParsedSettings ParseSettings(const std::string& text) {
  JsonParseResult parsed = ParseJsonText<json>(text);
  if (parsed.error) {
    // Numbers too large for a double are no syntax error to the library.
    if (parsed.error->syntax) throw SettingsFormatError(fmt::format("parse error at byte {}", parsed.error->byte));
    throw SettingsFormatError(fmt::format("unreadable JSON ({})", parsed.error->what));
  }
  const json& root = parsed.value;
  if (!root.is_object()) throw SettingsFormatError("the top level is not an object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer())
    throw SettingsFormatError("\"version\" is missing or not an integer");
  if (version->get<int64_t>() != FormatVersion)
    throw SettingsFormatError(fmt::format("unsupported version {}", version->dump()));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) throw SettingsFormatError("\"values\" is missing or not an object");

  ParsedSettings settings;
  for (auto& [key, entry] : values->items()) {
    SettingValue value;
    std::string reason;
    if (ReadEntry(entry, value, reason))
      settings.values.emplace(key, std::move(value));
    else
      settings.rejected.push_back(fmt::format("\"{}\": {}", key, reason));
  }
  return settings;
}

std::string FormatSettings(const SettingValues& values) {
  json entries = json::object();
  for (auto& [key, value] : values) entries[key] = EntryToJson(value);
  json root = {{"version", FormatVersion}, {"values", std::move(entries)}};
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
