// Components opt in to injection through this interface, because the tree only knows them as Component*.
#pragma once

namespace engine {

class Container;

class Injectable {
 public:
  virtual ~Injectable() = default;
  // Resolves the services this object needs; called before its first lifecycle hook runs.
  virtual void Inject(Container& container) = 0;
};

}  // namespace engine
