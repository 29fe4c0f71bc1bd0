/*
 * Checks how a parsed ActionScript is turned into pointer and key events, frame by frame. Parse
 * reads the JSON, the ActionScriptPlayer constructor expands high-level actions through the
 * registered ActionExpanders, and EventsForFrame then hands out the events of one frame. Expanders
 * must therefore be registered before the player is built, and the tests ask for frames in rising
 * order. One test feeds the events on into Touch and Keys to show that they have the effect of
 * real input.
 */
#include "engine/input/action_script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/input/touch.h"

namespace engine {
namespace {

// Every event of frames 0..last as "frame:what", e.g. "10:down1000@640,296" or "30:key+escape".
std::vector<std::string> Play(ActionScriptPlayer& player, long long last) {
  std::vector<std::string> out;
  // The vectors are new for each frame because EventsForFrame appends to what it is given; shared
  // ones would list earlier events again.
  for (long long frame = 0; frame <= last; ++frame) {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    player.EventsForFrame(frame, pointers, keys);
    // Pointers are listed before keys, so the result does not tell how a pointer and a key of the
    // same frame are ordered.
    for (const PointerEvent& p : pointers) {
      const char* type = p.type == PointerEvent::Type::Down   ? "down"
                         : p.type == PointerEvent::Type::Move ? "move"
                                                              : "up";
      out.push_back(std::to_string(frame) + ":" + type + std::to_string(p.pointerId) + "@" +
                    std::to_string(static_cast<int>(p.screenPosition.x)) + "," +
                    std::to_string(static_cast<int>(p.screenPosition.y)));
    }
    for (const KeyEvent& k : keys)
      out.push_back(std::to_string(frame) + ":key" + (k.down ? "+" : "-") + std::string(KeyName(k.key)));
  }
  return out;
}

TEST(ActionScriptPlayerTest, DeliversEachEventInItsFrame) {
  ActionScript script = ActionScript::Parse(R"({"actions": [
      {"frame": 10, "down": [640, 296]},
      {"frame": 12, "move": [650, 296]},
      {"frame": 12, "down": [10, 20], "finger": 2},
      {"frame": 20, "up": true},
      {"frame": 20, "up": [15, 25], "finger": 2},
      {"frame": 30, "key": "escape"},
      {"frame": 31, "key": "escape"}]})",
                                            "replay.json");
  ActionScriptPlayer player(script);
  // Pointer ids are 1000 plus the finger, and an action without "finger" uses finger 0. An up
  // without a point repeats the finger's last position, here 650,296 from frame 12, while finger 2
  // lifts at the point it names. A key is released one frame after its press, so in frame 31 the
  // release of the first press comes before the second press.
  EXPECT_EQ(Play(player, 40),
            (std::vector<std::string>{"10:down1000@640,296", "12:move1000@650,296", "12:down1002@10,20",
                                      "20:up1000@650,296", "20:up1002@15,25", "30:key+escape", "31:key-escape",
                                      "31:key+escape", "32:key-escape"}));
  // The last action is in frame 31, but its key release falls in 32. The script is finished only
  // after that frame, or the release would never be delivered.
  EXPECT_EQ(player.LastFrame(), 32);
  EXPECT_FALSE(player.Finished(32));
  EXPECT_TRUE(player.Finished(33));
}

TEST(ActionScriptPlayerTest, AnEmptyScriptIsFinishedAtOnce) {
  ActionScriptPlayer player(ActionScript::Parse(R"({"actions": []})", "empty.json"));
  // With -1 as the last frame, even frame 0 lies past the end.
  EXPECT_EQ(player.LastFrame(), -1);
  EXPECT_TRUE(player.Finished(0));
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  player.EventsForFrame(0, pointers, keys);
  EXPECT_TRUE(pointers.empty() && keys.empty());
}

TEST(ActionScriptPlayerTest, RefusesAScriptItCannotPlay) {
  ActionScript script = ActionScript::Parse(R"({"actions": [{"frame": 3, "tap": [1, 2]}]})", "solution.json");
  // Parsing accepts "tap"; the constructor refuses it because no expander is registered. The
  // braces matter: with parentheses the statement would declare a variable named script.
  EXPECT_THROW(ActionScriptPlayer{script}, ActionScriptError);
}

// A replay through the real input path: the script's fingers and keys reach the game's handlers.
TEST(ActionScriptPlayerTest, DrivesTouchAndKeysFrameByFrame) {
  ActionExpanders expanders;
  // Both halves of the tap keep its frame and finger, so down and up arrive together in frame 2.
  expanders.Add("tap", [](const ScriptAction& tap) {
    Vector2 at = ReadScriptPoint(tap.argument, "tap");
    return std::vector<ScriptAction>{ScriptAction::Down(tap.frame, tap.finger, at),
                                     ScriptAction::Up(tap.frame, tap.finger)};
  });
  ActionScript script = ActionScript::Parse(R"({"actions": [
      {"frame": 2, "tap": [100, 100]},
      {"frame": 5, "down": [400, 300]},
      {"frame": 6, "move": [500, 300]},
      {"frame": 9, "up": true},
      {"frame": 9, "key": "escape"}]})",
                                            "solution.json");
  ActionScriptPlayer player(script, expanders);
  Touch touch;
  Keys keys;
  std::vector<std::string> seen;
  touch.OnFingerDown.Add([&](const Finger& f) { seen.push_back("down" + std::to_string(f.Index)); });
  touch.OnFingerUp.Add([&](const Finger& f) { seen.push_back("up" + std::to_string(f.Index)); });
  touch.OnFingerTap.Add([&](const Finger& f) { seen.push_back("tap" + std::to_string(f.Index)); });
  // Runs through frame 10, since the escape pressed in frame 9 is released there.
  for (long long frame = 0; !player.Finished(frame); ++frame) {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keyEvents;
    player.EventsForFrame(frame, pointers, keyEvents);
    touch.Process(pointers, 1.0F / 30.0F);
    keys.Process(keyEvents);
    // This loop sees the finger's state after processing, unlike the events above. The tap, down
    // and up within frame 2, shows Up in frame 3, whereas the drag released in frame 9 shows it in
    // 9. Its delta covers the whole stroke, 500 - 400 = 100, although the move came in frame 6.
    for (const Finger& f : touch.Fingers())
      if (f.Up)
        seen.push_back("at" + std::to_string(frame) + " moved " +
                       std::to_string(static_cast<int>(f.SwipeScreenDelta().x)));
    if (keys.GetKeyDown(Key::Escape)) seen.push_back("escape" + std::to_string(frame));
    if (keys.GetKeyUp(Key::Escape)) seen.push_back("escape up" + std::to_string(frame));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down0", "up0", "tap0", "at3 moved 0", "down0", "up0", "at9 moved 100",
                                            "escape9", "escape up10"}));
}

// High-level actions that aim at the screen (a button, a world point) are placed when they are
// delivered, so a script follows the layout of that moment; "wait" only makes the script last.
TEST(ActionScriptPlayerTest, LocatedActionsArePlacedWhenDeliveredAndWaitsExtendTheScript) {
  float buttonX = 100.0F;
  ActionExpanders expanders;
  expanders.Add("press", [&buttonX](const ScriptAction& a) {
    // Refers to buttonX itself and is called only at delivery, long after the expander has
    // returned. The variable must therefore outlive the player's use of the script.
    auto at = [&buttonX] { return Vector2{buttonX, 50.0F}; };
    return std::vector<ScriptAction>{ScriptAction::Located("down", a.frame, 0, at),
                                     ScriptAction::Located("move", a.frame + 1, 0, at),
                                     ScriptAction::Up(a.frame + 2, 0)};
  });
  ActionScript script = ActionScript::Parse(
      R"({"actions": [{"frame": 1, "press": {}}, {"frame": 2, "wait": {"seconds": 1}}]})", "s.json");
  ActionScriptPlayer player(script, expanders);
  // The press ends in frame 3, so the wait decides: 2 + 30 frames for one second = 32.
  EXPECT_EQ(player.LastFrame(), 32) << "one second after frame 2";
  // Shared by the three calls below on purpose, so that the down, the move and the up pile up in
  // order.
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  player.EventsForFrame(1, pointers, keys);
  buttonX = 300.0F;  // the layout changes between frames
  player.EventsForFrame(2, pointers, keys);
  player.EventsForFrame(3, pointers, keys);
  ASSERT_EQ(pointers.size(), 3U);
  EXPECT_EQ(pointers[0].screenPosition.x, 100.0F);
  EXPECT_EQ(pointers[1].screenPosition.x, 300.0F);
  EXPECT_EQ(pointers[2].screenPosition.x, 300.0F) << "the up goes where the finger last was";
  // A bad wait is refused while parsing, before there is a player: a negative length here, and a
  // bare number instead of an object below.
  EXPECT_THROW(ActionScript::Parse(R"({"actions": [{"frame": 1, "wait": {"frames": -2}}]})", "s.json"),
               ActionScriptError);
  EXPECT_THROW(ActionScript::Parse(R"({"actions": [{"frame": 1, "wait": 3}]})", "s.json"), ActionScriptError);
}

}  // namespace
}  // namespace engine
