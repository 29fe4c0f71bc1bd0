// Readable names of C++ types for the container's messages.
#pragma once

#include <string>
#include <typeindex>

namespace engine {

// The demangled name ("game::Toolbox"), or the raw one when demangling fails.
std::string TypeName(std::type_index type);

}  // namespace engine
