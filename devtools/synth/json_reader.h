// Reading one JSON object of a recipe with checked fields: every error names the field, and a
// key the reader never asked about is reported as a likely misspelling.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace devtools::synth {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string where);

  const std::string& Where() const { return _where; }
  const nlohmann::json& Value() const { return _value; }
  bool Has(const std::string& key);
  // A number within [low, high]; the fallback when absent.
  double Number(const std::string& key, double fallback, double low, double high);
  int Integer(const std::string& key, int fallback, int low, int high);
  bool Boolean(const std::string& key, bool fallback);
  std::string Text(const std::string& key, const std::string& fallback);
  // A required text.
  std::string Text(const std::string& key);
  // [low, high] given as a pair of numbers.
  std::pair<double, double> Pair(const std::string& key, std::pair<double, double> fallback, double low, double high);
  JsonReader Object(const std::string& key);
  // Each element of an array of objects, named "key[i]".
  std::vector<JsonReader> Objects(const std::string& key);
  // Names every key that no call above asked for; keys starting with "comment" are notes.
  void RejectUnknown() const;

  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

 private:
  const nlohmann::json& Get(const std::string& key);
  std::string Name(const std::string& key) const { return _where.empty() ? key : _where + "." + key; }

  const nlohmann::json& _value;
  std::string _where;
  std::set<std::string> _asked;
};

}  // namespace devtools::synth
