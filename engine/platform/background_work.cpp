#include "engine/platform/background_work.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void LowerThisThreadPriority() {
#if defined(__linux__)
  // Linux and Android schedule each thread on its own: a nice value of the thread's id lowers
  // this thread alone. SCHED_IDLE goes further where the system allows it.
  auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  sched_param none{};
  if (::sched_setscheduler(0, SCHED_IDLE, &none) != 0) ::setpriority(PRIO_PROCESS, thread, 19);
#endif
}

}  // namespace engine
