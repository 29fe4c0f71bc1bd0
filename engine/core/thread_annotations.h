// Clang's thread-safety attributes, so -Wthread-safety can prove that shared state is touched only
// under its lock. Other compilers see nothing.
#pragma once

#if defined(__clang__)
#define SANDCAT_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define SANDCAT_THREAD_ATTRIBUTE(x)
#endif

#define SANDCAT_CAPABILITY(name) SANDCAT_THREAD_ATTRIBUTE(capability(name))
#define SANDCAT_SCOPED_CAPABILITY SANDCAT_THREAD_ATTRIBUTE(scoped_lockable)
#define SANDCAT_GUARDED_BY(lock) SANDCAT_THREAD_ATTRIBUTE(guarded_by(lock))
#define SANDCAT_REQUIRES(...) SANDCAT_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define SANDCAT_ACQUIRE(...) SANDCAT_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define SANDCAT_TRY_ACQUIRE(...) SANDCAT_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
#define SANDCAT_RELEASE(...) SANDCAT_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define SANDCAT_ASSERT_CAPABILITY(lock) SANDCAT_THREAD_ATTRIBUTE(assert_capability(lock))
#define SANDCAT_NO_THREAD_SAFETY_ANALYSIS SANDCAT_THREAD_ATTRIBUTE(no_thread_safety_analysis)
