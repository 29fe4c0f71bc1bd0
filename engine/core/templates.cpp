/*
 * Looks up a builder by name and runs it, handing the caller sole ownership of the resulting tree.
 */
#include "engine/core/templates.h"

#include <stdexcept>

namespace engine {

void Templates::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

bool Templates::Has(const std::string& name) const { return _builders.contains(name); }

std::unique_ptr<GameObject> Templates::Build(const std::string& name) const {
  auto it = _builders.find(name);
  if (it == _builders.end()) throw std::out_of_range("Template " + name + " not found");
  auto object = it->second();
  // A builder that returns null is reported here with its name, so callers of Build need no null
  // check.
  if (!object) throw std::logic_error("Template " + name + " built nothing");
  return object;
}

std::vector<std::string> Templates::Names() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : _builders) names.push_back(name);
  return names;
}

}  // namespace engine
