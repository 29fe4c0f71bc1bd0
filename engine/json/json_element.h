// Checked reading of a JSON element that knows where it sits ("levels.json: level 2: tools 0"),
// so that every refusal names the file, the element and the field. The checks shared by every
// loader live here; a loader keeps its own rules and, where they differ, its own words.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// A refusal of bad content; its message starts with where the problem was found.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field's name as messages show it: "\"frame\"".
std::string JsonQuoted(std::string_view field);
// Throws JsonError("where: problem"), for a problem of a file as a whole.
[[noreturn]] void JsonFail(const std::string& where, std::string_view problem);

class JsonElement {
 public:
  // The value must outlive the element.
  JsonElement(const nlohmann::json& value, std::string where) : _value(&value), _where(std::move(where)) {}
  JsonElement(nlohmann::json&& value, std::string where) = delete;

  const nlohmann::json& Value() const { return *_value; }
  const std::string& Where() const { return _where; }
  // A value inside this one, placed at "where: label".
  JsonElement Child(const nlohmann::json& value, std::string_view label) const;
  JsonElement Child(nlohmann::json&& value, std::string_view label) const = delete;

  // Throws JsonError("where: problem").
  [[noreturn]] void Fail(std::string_view problem) const;
  // Throws JsonError("where: \"field\" problem").
  [[noreturn]] void FailField(std::string_view field, std::string_view problem) const;

  // The field, or null when it is absent or this is no object.
  const nlohmann::json* Find(std::string_view field) const;
  // The field, or the refusal "\"field\" is missing".
  const nlohmann::json& Require(std::string_view field) const;
  void RequireObject(std::string_view problem = "must be an object") const;
  // Refuses a field outside the list, so a misspelt optional field does not pass unnoticed.
  void OnlyFields(std::initializer_list<std::string_view> allowed) const;
  // The same, worded by the loader: problem(name) is what follows "where: ".
  template <typename Problem>
  void OnlyFields(std::initializer_list<std::string_view> allowed, Problem problem) const;

  // A finite number, or the refusal "\"field\" must be a number".
  double Number(const nlohmann::json& value, std::string_view field) const;
  // A boolean, or the refusal "\"field\" must be true or false".
  bool Bool(const nlohmann::json& value, std::string_view field) const;
  // Calls read(element) for each element of a list, placed at "where: label i"; anything but a
  // list is refused as "\"field\" must be a list".
  template <typename Read>
  void Each(const nlohmann::json& list, std::string_view field, std::string_view label, Read read) const;

 private:
  static bool IsAllowed(const std::string& name, std::initializer_list<std::string_view> allowed);

  const nlohmann::json* _value;
  std::string _where;
};

// Checks that say nothing: each loader words its refusal of a value these turn down.

// A number that is finite as a double.
std::optional<double> JsonFiniteNumber(const nlohmann::json& value);
// An integer written as one, from min to max; one beyond every 64-bit integer is refused, not wrapped.
std::optional<int64_t> JsonWholeNumber(const nlohmann::json& value, int64_t min, int64_t max);
// [x, y] of two numbers, as floats (which may overflow to infinity: the caller checks its range).
std::optional<Vector2> JsonNumberPair(const nlohmann::json& value);

template <typename Problem>
void JsonElement::OnlyFields(std::initializer_list<std::string_view> allowed, Problem problem) const {
  for (auto it = _value->begin(); it != _value->end(); ++it)
    if (!IsAllowed(it.key(), allowed)) Fail(problem(it.key()));
}

template <typename Read>
void JsonElement::Each(const nlohmann::json& list, std::string_view field, std::string_view label, Read read) const {
  if (!list.is_array()) FailField(field, "must be a list");
  for (size_t i = 0; i < list.size(); ++i) read(Child(list[i], std::string(label) + " " + std::to_string(i)));
}

}  // namespace engine
