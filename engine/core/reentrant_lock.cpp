#include "engine/core/reentrant_lock.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void ReentrantLock::FailNotHeld() const {
  // Straight to stderr: the log may itself want a lock, and the process ends here.
  std::fprintf(stderr, "%s is not held by this thread\n", _name);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
