/*
 * Reads typed, range-checked fields out of one JSON object and throws a RecipeError naming the
 * field when a check fails. The typed readers go through Has and Get, which note each key asked
 * for. RejectUnknown compares the object's keys with those notes, so it must be called after the
 * last field has been read, or valid fields would be reported as unknown.
 */
#include "devtools/synth/json_reader.h"

#include <cmath>
#include <sstream>

namespace devtools::synth {

JsonReader::JsonReader(const nlohmann::json& value, std::string where) : _value(value), _where(std::move(where)) {
  if (!_value.is_object()) throw RecipeError((_where.empty() ? "the recipe" : _where) + ": must be an object");
}

bool JsonReader::Has(const std::string& key) {
  _asked.insert(key);
  return _value.contains(key);
}

const nlohmann::json& JsonReader::Get(const std::string& key) {
  _asked.insert(key);
  // A missing key makes at() throw the JSON library's own exception, not a RecipeError, so the
  // readers here ask Has first.
  return _value.at(key);
}

void JsonReader::Fail(const std::string& key, const std::string& problem) const {
  throw RecipeError(Name(key) + ": " + problem);
}

// The fallback is returned without a range check, so a caller may pass one outside low .. high to
// mark an absent field.
double JsonReader::Number(const std::string& key, double fallback, double low, double high) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_number()) Fail(key, "must be a number");
  double value = v.get<double>();
  if (!std::isfinite(value) || value < low || value > high) {
    std::ostringstream text;
    text << "must be within " << low << " .. " << high << ", not " << value;
    Fail(key, text.str());
  }
  return value;
}

int JsonReader::Integer(const std::string& key, int fallback, int low, int high) {
  // Number has already applied the int bounds, so the cast cannot overflow. 3.0 is accepted and
  // 3.5 is refused.
  double value = Number(key, fallback, low, high);
  if (value != std::floor(value)) Fail(key, "must be a whole number");
  return static_cast<int>(value);
}

bool JsonReader::Boolean(const std::string& key, bool fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_boolean()) Fail(key, "must be true or false");
  return v.get<bool>();
}

std::string JsonReader::Text(const std::string& key, const std::string& fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_string()) Fail(key, "must be a string");
  return v.get<std::string>();
}

// The required form: the check comes first, so the empty fallback below is never what the caller
// gets for an absent key.
std::string JsonReader::Text(const std::string& key) {
  if (!Has(key)) Fail(key, "is missing");
  return Text(key, "");
}

std::pair<double, double> JsonReader::Pair(const std::string& key, std::pair<double, double> fallback, double low,
                                           double high) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (v.is_number()) {
    double value = Number(key, 0.0, low, high);
    return {value, value};
  }
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(key, "must be a number or a pair [low, high]");
  double a = v[0].get<double>();
  double b = v[1].get<double>();
  // Equal ends are allowed. Phrasing the test as a negation also refuses NaN, for which every
  // comparison is false.
  if (!(a >= low && b <= high && a <= b)) {
    std::ostringstream text;
    text << "must be an ordered pair within " << low << " .. " << high;
    Fail(key, text.str());
  }
  return {a, b};
}

JsonReader JsonReader::Object(const std::string& key) {
  if (!Has(key)) Fail(key, "is missing");
  // Passing the full name down lets an error inside the child report its whole path.
  return JsonReader(Get(key), Name(key));
}

std::vector<JsonReader> JsonReader::Objects(const std::string& key) {
  std::vector<JsonReader> items;
  if (!Has(key)) return items;
  const auto& v = Get(key);
  if (!v.is_array()) Fail(key, "must be a list");
  for (size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], Name(key) + "[" + std::to_string(i) + "]");
  return items;
}

// Looks only at this object's own keys; a nested reader needs its own call. Keys that begin with
// "comment", such as "comment2", are let through so that recipes can carry notes.
void JsonReader::RejectUnknown() const {
  for (const auto& [key, value] : _value.items())
    if (!_asked.count(key) && key.rfind("comment", 0) != 0) Fail(key, "is not a known field (misspelt?)");
}

}  // namespace devtools::synth
