/*
 * Pins down how an event calls its handlers: in the order they were added, with removal by object
 * and method or by the handle that Add returned. Most handlers append to a shared log, and the
 * tests compare that log after each Raise. The harder cases change the handler list, or raise the
 * event again, while a Raise is still running.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener {
  std::vector<std::string>& log;
  std::string name;
  void OnValue(int v) { log.push_back(name + std::to_string(v)); }
};

TEST(EventTest, HandlersRunInSubscriptionOrder) {
  std::vector<std::string> log;
  Event<int> event;
  Listener a{log, "a"};
  Listener b{log, "b"};
  // b goes in before a, so sorting by name would give a different log.
  event.Add(&b, &Listener::OnValue);
  event.Add([&](int v) { log.push_back("lambda" + std::to_string(v)); });
  event.Add(&a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "lambda1", "a1"}));
}

TEST(EventTest, RemoveByObjectAndMethodOrByHandle) {
  std::vector<std::string> log;
  Event<int> event;
  Listener a{log, "a"};
  Listener b{log, "b"};
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  EventHandle h = event.Add([&](int) { log.push_back("lambda"); });
  event.Remove(&a, &Listener::OnValue);
  event.Remove(h);
  event.Remove(&a, &Listener::OnValue);  // already gone: nothing happens
  event.Raise(2);
  EXPECT_EQ(log, std::vector<std::string>{"b2"});
  EXPECT_EQ(event.Count(), 1U);
}

TEST(EventTest, UnsubscribingDuringRaiseIsSafe) {
  std::vector<std::string> log;
  Event<> event;
  EventHandle second = 0;
  EventHandle first = 0;
  first = event.Add([&] {
    log.push_back("first");
    event.Remove(first);   // itself
    event.Remove(second);  // a later handler: not called any more
    event.Add([&] { log.push_back("added"); });
  });
  second = event.Add([&] { log.push_back("second"); });
  event.Add([&] { log.push_back("third"); });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  // The handler added during the first raise had to wait for this one.
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

TEST(EventTest, RaiseFromInsideAHandler) {
  Event<int> event;
  std::vector<int> seen;
  event.Add([&](int v) {
    seen.push_back(v);
    // Each nested raise runs before the outer one returns, and the condition ends the recursion at
    // 3.
    if (v < 3) event.Raise(v + 1);
  });
  event.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
