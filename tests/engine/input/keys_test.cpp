#include "engine/input/keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

KeyEvent Press(Key key) { return {key, true}; }
KeyEvent Release(Key key) { return {key, false}; }

// What the three queries say about one key after a frame.
struct State {
  bool down;
  bool held;
  bool up;
  bool operator==(const State&) const = default;
};

State Frame(Keys& keys, const std::vector<KeyEvent>& events, Key key) {
  keys.Process(events);
  return {keys.GetKeyDown(key), keys.GetKey(key), keys.GetKeyUp(key)};
}

TEST(KeysTest, PressHoldAndRelease) {
  Keys keys;
  EXPECT_EQ(Frame(keys, {Press(Key::Escape)}, Key::Escape), (State{true, true, false}));
  EXPECT_EQ(Frame(keys, {}, Key::Escape), (State{false, true, false}));
  EXPECT_FALSE(keys.GetKey(Key::Space));
  EXPECT_EQ(Frame(keys, {Release(Key::Escape)}, Key::Escape), (State{false, false, true}));
  EXPECT_EQ(Frame(keys, {}, Key::Escape), (State{false, false, false}));
}

TEST(KeysTest, DownForAHeldKeyIsNotANewPress) {
  Keys keys;
  Frame(keys, {Press(Key::A)}, Key::A);
  EXPECT_EQ(Frame(keys, {Press(Key::A)}, Key::A), (State{false, true, false}));
  // A release of a key that is not held is ignored as well.
  EXPECT_EQ(Frame(keys, {Release(Key::B)}, Key::B), (State{false, false, false}));
}

TEST(KeysTest, PressAndReleaseInOneFrameHoldForThatFrame) {
  Keys keys;
  EXPECT_EQ(Frame(keys, {Press(Key::Space), Release(Key::Space)}, Key::Space), (State{true, true, false}));
  EXPECT_EQ(Frame(keys, {}, Key::Space), (State{false, false, true}));
  // Pressed again after the release in the same frame: it stays down.
  Frame(keys, {Press(Key::Space), Release(Key::Space), Press(Key::Space)}, Key::Space);
  EXPECT_EQ(Frame(keys, {}, Key::Space), (State{false, true, false}));
}

TEST(KeysTest, CodesOutsideTheEnumerationAreIgnored) {
  Keys keys;
  auto bogus = static_cast<Key>(999);
  EXPECT_EQ(Frame(keys, {Press(bogus), Press(Key::Count), Press(Key::Unknown)}, bogus), (State{false, false, false}));
  EXPECT_FALSE(keys.GetKey(Key::Count));
  EXPECT_FALSE(keys.GetKey(Key::Unknown));
}

}  // namespace
}  // namespace engine
