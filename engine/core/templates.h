// Templates: named builders that make an object tree on demand.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<std::unique_ptr<GameObject>()>;

  // Registering a name twice replaces the builder.
  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const;
  // Throws for an unknown name: asking for a template nobody registered is a programming error.
  std::unique_ptr<GameObject> Build(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Builder> _builders;
};

}  // namespace engine
