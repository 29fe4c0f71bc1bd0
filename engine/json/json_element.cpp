/*
 * Reads JSON values with checks, in two layers. The free functions test a value and return nothing
 * when it does not fit, leaving the wording to the caller. The element's methods throw instead,
 * and their refusals run through Fail and JsonFail, which put the element's place in front of the
 * problem.
 */
#include "engine/json/json_element.h"

#include <cmath>

namespace engine {

std::string JsonQuoted(std::string_view field) {
  std::string quoted(1, '"');
  quoted.append(field).push_back('"');
  return quoted;
}

void JsonFail(const std::string& where, std::string_view problem) {
  throw JsonError(where + ": " + std::string(problem));
}

// Places add up as a loader descends: "levels.json: level 2" with the label "tools 0" becomes
// "levels.json: level 2: tools 0".
JsonElement JsonElement::Child(const nlohmann::json& value, std::string_view label) const {
  return JsonElement(value, _where + ": " + std::string(label));
}

void JsonElement::Fail(std::string_view problem) const { JsonFail(_where, problem); }

void JsonElement::FailField(std::string_view field, std::string_view problem) const {
  Fail(JsonQuoted(field) + " " + std::string(problem));
}

const nlohmann::json* JsonElement::Find(std::string_view field) const {
  if (!_value->is_object()) return nullptr;
  auto it = _value->find(field);
  return it == _value->end() ? nullptr : &*it;
}

const nlohmann::json& JsonElement::Require(std::string_view field) const {
  const nlohmann::json* value = Find(field);
  // FailField does not return, so the pointer is never null below.
  if (value == nullptr) FailField(field, "is missing");
  return *value;
}

void JsonElement::RequireObject(std::string_view problem) const {
  if (!_value->is_object()) Fail(problem);
}

void JsonElement::OnlyFields(std::initializer_list<std::string_view> allowed) const {
  OnlyFields(allowed, [](const std::string& name) { return "unknown field " + JsonQuoted(name); });
}

bool JsonElement::IsAllowed(const std::string& name, std::initializer_list<std::string_view> allowed) {
  for (std::string_view known : allowed)
    if (name == known) return true;
  return false;
}

double JsonElement::Number(const nlohmann::json& value, std::string_view field) const {
  std::optional<double> number = JsonFiniteNumber(value);
  if (!number) FailField(field, "must be a number");
  return *number;
}

bool JsonElement::Bool(const nlohmann::json& value, std::string_view field) const {
  if (!value.is_boolean()) FailField(field, "must be true or false");
  return value.get<bool>();
}

std::optional<double> JsonFiniteNumber(const nlohmann::json& value) {
  // The type is tested first because get<double> throws on a value that is not a number.
  if (!value.is_number() || !std::isfinite(value.get<double>())) return std::nullopt;
  return value.get<double>();
}

std::optional<int64_t> JsonWholeNumber(const nlohmann::json& value, int64_t min, int64_t max) {
  // The parser stores integers without a minus sign as unsigned. They are compared with max before
  // the cast, since 9223372036854775808 would turn negative as an int64_t. A negative max is ruled
  // out first, because -1 cast to unsigned would be the largest value and let everything through.
  if (value.is_number_unsigned()) {
    uint64_t number = value.get<uint64_t>();
    if (max < 0 || number > static_cast<uint64_t>(max) || static_cast<int64_t>(number) < min) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  // Negative integers get past this test, while 3.0 is stored as a floating-point number and
  // refused.
  if (!value.is_number_integer()) return std::nullopt;
  int64_t number = value.get<int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

std::optional<Vector2> JsonNumberPair(const nlohmann::json& value) {
  // The size is checked before the elements are indexed, so a shorter array is never read past its
  // end.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return Vector2{value[0].get<float>(), value[1].get<float>()};
}

}  // namespace engine
