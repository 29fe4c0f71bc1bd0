// scripts/monkey's runner: random scripts from every start, with fresh seeds, on a few games at
// once, until the time is up. Every crash is printed with its script and the command that
// replays it; the exit status is 1 when there was any.
//   sandcat_monkey GAME SECONDS OUT_FOLDER [EVENTS_PER_RUN]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/monkey/monkey_runner.h"

namespace {

// Games at once: the machine is shared.
constexpr int Workers = 4;

struct Totals {
  std::mutex lock;
  long long runs = 0;
  long long events = 0;
  long long frames = 0;
  std::vector<monkey::Result> crashes;
};

void Work(int worker, const std::string& game, const monkey::fs::path& out, int events,
          std::chrono::steady_clock::time_point end, uint64_t firstSeed, Totals& totals) {
  const std::vector<monkey::Start> starts = monkey::Starts();
  for (uint64_t run = 0; std::chrono::steady_clock::now() < end; ++run) {
    uint64_t seed = firstSeed + run * Workers + static_cast<uint64_t>(worker);
    const monkey::Start& start = starts[seed % starts.size()];
    monkey::fs::path folder = out / ("run_" + std::to_string(seed));
    monkey::Result result = monkey::Run(game, start, seed, events, folder);
    std::lock_guard<std::mutex> hold(totals.lock);
    ++totals.runs;
    totals.events += events;
    totals.frames += result.frames;
    if (result.survived) continue;
    std::printf("monkey: CRASH from %s, seed %llu\n      script: %s\n      replay: %s\n%s\n", start.name.c_str(),
                static_cast<unsigned long long>(seed), result.script.c_str(), result.command.c_str(),
                result.output.c_str());
    std::fflush(stdout);
    totals.crashes.push_back(std::move(result));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sandcat_monkey GAME SECONDS OUT_FOLDER [EVENTS_PER_RUN]\n");
    return 2;
  }
  const std::string game = argv[1];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoll(argv[2]));
  const monkey::fs::path out = argv[3];
  const int events = argc > 4 ? std::atoi(argv[4]) : 2000;
  const uint64_t firstSeed = std::random_device{}() % 1000000000ULL;
  std::printf("monkey: %d games at once, %d events a run, seeds from %llu\n", Workers, events,
              static_cast<unsigned long long>(firstSeed));
  std::fflush(stdout);
  Totals totals;
  std::vector<std::thread> threads;
  for (int worker = 0; worker < Workers; ++worker)
    threads.emplace_back(Work, worker, std::cref(game), std::cref(out), events, end, firstSeed, std::ref(totals));
  for (std::thread& thread : threads) thread.join();
  std::printf("monkey: %lld runs, %lld events, %lld frames, %zu crashes\n", totals.runs, totals.events, totals.frames,
              totals.crashes.size());
  return totals.crashes.empty() ? 0 : 1;
}
