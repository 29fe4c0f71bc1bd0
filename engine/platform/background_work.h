// Work that start-up and screen changes hand to a thread of its own at the lowest priority: on a
// phone's spare cores it runs beside the frames at no cost to them, and on a single busy core it
// takes only the time the main thread leaves (the frames' sleep, the waits on the display).
// The work must not call SDL: only pure decoding and reading belong here.
#pragma once

#include <future>
#include <chrono>
#include <type_traits>
#include <utility>

namespace engine {

// Drops the calling thread to the lowest scheduling priority the system lets it take.
void LowerThisThreadPriority();

// Like std::async: the future's destructor waits for the work, so nothing outlives its owner.
template <typename Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> RunInBackground(Work&& work) {
  return std::async(std::launch::async, [work = std::forward<Work>(work)]() mutable {
    LowerThisThreadPriority();
    return work();
  });
}

// Whether the work has finished, without waiting; false for a future that holds nothing.
template <typename T>
bool Finished(const std::future<T>& future) {
  return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
