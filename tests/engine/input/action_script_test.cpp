/*
 * Checks how a JSON script of input actions is read, checked and compiled into low-level actions.
 * Parsing checks the document and the fields of its actions, and keeps types it does not know;
 * compiling hands those to expanders, merges the results by frame and follows which fingers are
 * down. ErrorOf runs both stages in that order and turns a refusal into text, so one table-driven
 * suite serves errors of either stage. TapExpander supplies an expander whose output a test can
 * replace, which lets a second suite feed bad output into compiling. The last tests cover the
 * expander registry, the key names and loading from disk.
 */
#include "engine/input/action_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The message of the error that parsing (and, if that passes, compiling) the text gives.
std::string ErrorOf(const std::string& text, const ActionExpanders& expanders = {}) {
  // Only ActionScriptError becomes text. An exception of another type leaves this function and
  // fails the test, so the error type is checked along with the message.
  try {
    ActionScript::Parse(text, "replay.json").Compile(expanders);
  } catch (const ActionScriptError& e) {
    return e.what();
  }
  // None of the expected messages is part of this text, so a broken script that is accepted by
  // mistake fails its case instead of passing unnoticed.
  return "no error";
}

// The actions are pasted in as raw JSON text, so a caller with several of them writes the commas
// itself.
std::string WithActions(const std::string& actions) { return R"({"actions": [)" + actions + "]}"; }

// Parsing alone accepts this script although finger 1 moves and finger 3 goes up without ever
// going down, and although no expander knows "pour". Those rules belong to Compile, which is not
// called here. Two actions may also share a frame, as at 20 and 30.
TEST(ActionScriptTest, ParsesTheLowLevelActions) {
  ActionScript script = ActionScript::Parse(WithActions(R"(
      {"frame": 10, "down": [640, 296.5]},
      {"frame": 12, "move": [650, 296], "finger": 1, "note": "second finger"},
      {"frame": 20, "up": true},
      {"frame": 20, "up": [1, 2], "finger": 3},
      {"frame": 30, "key": "escape"},
      {"frame": 30, "pour": {"at": [1.5, 2], "frames": 30}})"),
                                            "replay.json");
  EXPECT_EQ(script.SourceName(), "replay.json");
  const auto& a = script.Actions();
  // Stops the test on a wrong count, because the lines below index the list without a check.
  ASSERT_EQ(a.size(), 6U);
  EXPECT_EQ(a[0].type, "down");
  EXPECT_EQ(a[0].frame, 10);
  // An action without a "finger" field belongs to finger 0.
  EXPECT_EQ(a[0].finger, 0);
  // 296.5 has an exact float value, so comparing with == is sound here.
  EXPECT_EQ(a[0].position, (Vector2{640, 296.5F}));
  EXPECT_EQ(a[1].finger, 1);
  // "up": true leaves the position empty at this stage; compiling fills it in from where the
  // finger was last.
  EXPECT_EQ(a[2].position, std::nullopt);
  EXPECT_EQ(a[3].position, (Vector2{1, 2}));
  EXPECT_EQ(a[3].finger, 3);
  EXPECT_EQ(a[4].key, Key::Escape);
  EXPECT_EQ(a[5].type, "pour");
  // A type that is not built in keeps its whole JSON value in argument, so that an expander can
  // later read fields such as "frames" from it.
  EXPECT_FALSE(a[5].IsLowLevel());
  EXPECT_EQ(a[5].argument["frames"], 30);
}

// One script that must be refused, given as the whole JSON document and not just its actions.
struct BrokenCase {
  const char* text;
  // Needs to be only a part of the error. Cases that begin with the file name also check the
  // prefix, the shorter ones just the end that matters to them.
  const char* message;
};

// Shared by the three groups of cases below, which differ in how far a script gets before it is
// refused.
class ActionScriptBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// The script is printed on failure, since the generated test names carry only a number.
TEST_P(ActionScriptBrokenTest, NamesTheFileTheActionAndTheProblem) {
  EXPECT_THAT(ErrorOf(GetParam().text), HasSubstr(GetParam().message)) << GetParam().text;
}

// These documents fail before any action is looked at. Lines and columns count from 1: in the
// second case the x is the 13th character of its line, after two spaces, the brace, the quoted
// name, the colon and a space. 1e400 is well-formed but larger than a double can hold, so its
// message gives the overflow and no position.
INSTANTIATE_TEST_SUITE_P(Document, ActionScriptBrokenTest,
                         ::testing::Values(BrokenCase{"", "replay.json: invalid JSON at line 1, column 1"},
                                           BrokenCase{"{\"actions\": [\n  {\"frame\": x}]}",
                                                      "replay.json: invalid JSON at line 2, column 13"},
                                           BrokenCase{R"({"actions": [{"frame": 1e400, "up": true}]})",
                                                      "replay.json: invalid JSON: number overflow"},
                                           BrokenCase{"[]", "replay.json: the script must be a JSON object"},
                                           BrokenCase{"{}", "replay.json: \"actions\" must be an array"},
                                           BrokenCase{R"({"actions": {}})",
                                                      "replay.json: \"actions\" must be an array"}));

// Each script here breaks one rule about a single action, or about its frame against the one
// before. A frame must be written as an integer, so 1.5 and "3" are both refused, and 1000000001
// is one past the limit. Frames may repeat but not go back, as 5 after 10 does. An action needs
// exactly one type, and "finger" does not count as one. Key names are matched by case, so "Escape"
// fails where "escape" works. Fingers are tried on both sides of 0 to 9, with -1 and 10.
INSTANTIATE_TEST_SUITE_P(
    Fields, ActionScriptBrokenTest,
    ::testing::Values(
        BrokenCase{R"({"actions": [7]})", "replay.json: action 0: the action must be an object"},
        BrokenCase{R"({"actions": [{"up": true}]})", "action 0: \"frame\" is missing"},
        BrokenCase{R"({"actions": [{"frame": -1, "up": true}]})", "action 0: \"frame\" must be a non-negative integer"},
        BrokenCase{R"({"actions": [{"frame": 1.5, "up": true}]})",
                   "action 0: \"frame\" must be a non-negative integer"},
        BrokenCase{R"({"actions": [{"frame": "3", "up": true}]})",
                   "action 0: \"frame\" must be a non-negative integer"},
        BrokenCase{R"({"actions": [{"frame": 1000000001, "up": true}]})", "\"frame\" must be at most 1000000000"},
        BrokenCase{R"({"actions": [{"frame": 10, "key": "a"}, {"frame": 5, "key": "a"}]})",
                   "action 1: \"frame\" 5 is before the previous action's frame 10"},
        BrokenCase{R"({"actions": [{"frame": 1, "finger": 0}]})", "action 0: the action has no type"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [1, 1], "move": [2, 2]}]})",
                   "action 0: the action has more than one type: \"down\" and \"move\""},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [1]}]})", "action 0: \"down\" must be [x, y]"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [1, 2, 3]}]})", "\"down\" must be [x, y]"},
        BrokenCase{R"({"actions": [{"frame": 1, "move": ["1", 2]}]})", "\"move\" must be [x, y]"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": {"x": 1, "y": 2}}]})", "\"down\" must be [x, y]"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [2e6, 0]}]})", "\"down\" must be [x, y] with numbers from"},
        BrokenCase{R"({"actions": [{"frame": 1, "up": false}]})", "action 0: \"up\" must be true or [x, y]"},
        BrokenCase{R"({"actions": [{"frame": 1, "key": "esc"}]})", "action 0: \"key\" names no key: \"esc\""},
        BrokenCase{R"({"actions": [{"frame": 1, "key": "Escape"}]})", "\"key\" names no key: \"Escape\""},
        BrokenCase{R"({"actions": [{"frame": 1, "key": 27}]})", "\"key\" must be a key name"},
        BrokenCase{R"({"actions": [{"frame": 1, "key": "a", "finger": 1}]})", "\"finger\" does not apply to \"key\""},
        BrokenCase{R"({"actions": [{"frame": 1, "up": true, "finger": -1}]})",
                   "\"finger\" must be an integer from 0 to 9"},
        BrokenCase{R"({"actions": [{"frame": 1, "up": true, "finger": 10}]})",
                   "\"finger\" must be an integer from 0 to 9"},
        BrokenCase{R"({"actions": [{"frame": 1, "up": true, "finger": "0"}]})", "\"finger\" must be an integer"},
        BrokenCase{R"({"actions": [{"frame": 1, "up": true, "note": 5}]})", "\"note\" must be a string"}));

// Each action here is well formed by itself, and the script fails only when it is compiled. "pour"
// is unknown because ErrorOf gets no expanders from this suite. In the third case the first up
// releases finger 0, so the blame falls on action 2, the second up in the same frame. In the last
// case finger 1 goes down without trouble because fingers are followed separately, and only the
// repeated down of finger 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Sequence, ActionScriptBrokenTest,
    ::testing::Values(
        BrokenCase{R"({"actions": [{"frame": 1, "pour": 3}]})", "replay.json: action 0: unknown action type \"pour\""},
        BrokenCase{R"({"actions": [{"frame": 3, "move": [1, 1]}]})",
                   "replay.json: action 0: finger 0 is not down at frame 3"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [1, 1]}, {"frame": 2, "up": true}, {"frame": 2, "up": true}]})",
                   "action 2: finger 0 is not down at frame 2"},
        BrokenCase{R"({"actions": [{"frame": 1, "down": [1, 1]}, {"frame": 2, "down": [1, 1], "finger": 1},
                                   {"frame": 4, "down": [1, 1]}]})",
                   "action 2: finger 0 is already down at frame 4"}));

// Compares the whole message, where the suites above look for a part of it. Three good actions
// come first, so the index 3 shows that actions count from 0. Frame -4 also lies before frame 3,
// yet the message is the one about the sign, so that check comes first.
TEST(ActionScriptTest, TheExampleMessageReadsInFull) {
  EXPECT_EQ(ErrorOf(WithActions(R"({"frame": 1, "key": "a"}, {"frame": 2, "key": "b"}, {"frame": 3, "key": "c"},
                                   {"frame": -4, "key": "d"})")),
            "replay.json: action 3: \"frame\" must be a non-negative integer");
}

// Expands {"tap": [x, y]} into a press of two frames, or whatever `make` returns when given.
ActionExpanders TapExpander(std::function<std::vector<ScriptAction>(const ScriptAction&)> make = nullptr) {
  ActionExpanders expanders;
  // make is captured by value because the expander is called after this function has returned.
  expanders.Add("tap", [make](const ScriptAction& tap) {
    // The default nullptr gives an empty std::function, which tests as false and falls through to
    // the ordinary tap.
    if (make) return make(tap);
    // The second argument is the field name that the error quotes when the value is not a point.
    Vector2 at = ReadScriptPoint(tap.argument, "tap");
    // A tap at frame 5 on (100, 200) becomes a down at frame 5 and an up at frame 7. The up
    // carries no position, which leaves Compile to supply it.
    return std::vector<ScriptAction>{ScriptAction::Down(tap.frame, tap.finger, at),
                                     ScriptAction::Up(tap.frame + 2, tap.finger)};
  });
  return expanders;
}

// The tap reaches past later actions of the script: its up lands on frame 7, after the down at
// frame 6, so expanded actions have to be merged and cannot simply be put in place of the tap.
TEST(ActionScriptTest, CompileMergesExpandedActionsInFrameOrderAndFillsInUpPositions) {
  ActionScript script = ActionScript::Parse(WithActions(R"(
      {"frame": 5, "tap": [100, 200]},
      {"frame": 6, "down": [300, 300], "finger": 1},
      {"frame": 7, "key": "space"},
      {"frame": 7, "move": [310, 300], "finger": 1},
      {"frame": 8, "up": true, "finger": 1})"),
                                            "replay.json");
  std::vector<ScriptAction> compiled = script.Compile(TapExpander());
  std::vector<std::string> order;
  for (const ScriptAction& a : compiled) order.push_back(a.type + std::to_string(a.frame));
  // Three actions share frame 7. They keep the order of the script actions they came from: the up
  // belongs to the tap, which is listed first, then come the key and the move.
  EXPECT_EQ(order, (std::vector<std::string>{"down5", "down6", "up7", "key7", "move7", "up8"}));
  // The up of finger 0 takes the point of its down, the last place that finger was.
  EXPECT_EQ(compiled[2].position, (Vector2{100, 200}));
  // Finger 1 went down at (300, 300) but moved to (310, 300) before its up, so the later point
  // counts. The two fingers' positions must not mix.
  EXPECT_EQ(compiled[5].position, (Vector2{310, 300}));
  EXPECT_EQ(compiled[5].finger, 1);
}

// One way for an expander to misbehave, with the text that the resulting error must contain.
struct ExpanderCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  std::function<std::vector<ScriptAction>(const ScriptAction&)> make;
  const char* message;
};

class ActionScriptExpanderTest : public ::testing::TestWithParam<ExpanderCase> {};

// The key in front puts the tap at index 1 and frame 10. An error must point at the tap, which the
// script's writer can see, and not at the generated action. Each check compiles the script afresh
// with its own expanders.
TEST_P(ActionScriptExpanderTest, BadOutputIsBlamedOnTheHighLevelAction) {
  std::string text = WithActions(R"({"frame": 1, "key": "a"}, {"frame": 10, "tap": [0, 0]})");
  EXPECT_THAT(ErrorOf(text, TapExpander(GetParam().make)), StartsWith("replay.json: action 1 (tap): "));
  EXPECT_THAT(ErrorOf(text, TapExpander(GetParam().make)), HasSubstr(GetParam().message));
}

using Out = std::vector<ScriptAction>;

// Each case breaks one rule for what an expander may return: frames no earlier than the action's
// own, so 9 is too early for a tap at 10; only low-level types; a finger from 0 to 9; a position
// or key where one is needed. The up in FingerNotDown is fine by itself and fails only because no
// down came before it. Lambdas that throw or return {} spell out their return type, as the
// compiler could not deduce the vector.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionScriptExpanderTest,
    ::testing::Values(
        ExpanderCase{"Refuses", [](const ScriptAction&) -> Out { throw ActionScriptError("no such button"); },
                     "no such button"},
        ExpanderCase{"BeforeItsFrame", [](const ScriptAction&) { return Out{ScriptAction::KeyPress(9, Key::A)}; },
                     "the expander gave a \"key\" at frame 9, outside frames 10 to"},
        ExpanderCase{"HighLevelOutput",
                     [](const ScriptAction& tap) {
                       // Hands the tap back unchanged. It is refused and not expanded again, so
                       // expanders cannot build on one another or loop.
                       Out out{tap};
                       return out;
                     },
                     "the expander gave a \"tap\", which is not a low-level action"},
        ExpanderCase{"BadFinger",
                     [](const ScriptAction&) {
                       // Frame 10 and the position are acceptable, which leaves finger 12 as the
                       // only reason to refuse.
                       return Out{ScriptAction::Down(10, 12, {0, 0})};
                     },
                     "for finger 12, outside 0 to 9"},
        ExpanderCase{"NoPosition",
                     [](const ScriptAction&) {
                       // Move always takes a position, so the action is built whole first and then
                       // stripped of it.
                       ScriptAction move = ScriptAction::Move(10, 0, {});
                       move.position.reset();
                       return Out{move};
                     },
                     "the expander gave a \"move\" without a position"},
        ExpanderCase{"NoKey", [](const ScriptAction&) { return Out{ScriptAction::KeyPress(10, Key::Count)}; },
                     "without a valid key"},
        ExpanderCase{"FingerNotDown", [](const ScriptAction&) { return Out{ScriptAction::Up(12, 0)}; },
                     "finger 0 is not down at frame 12"},
        ExpanderCase{"ReadsABadArgument",
                     [](const ScriptAction&) -> Out {
                       // This read throws, so the empty return below is not reached. The error
                       // comes from inside the expander and still gets the prefix that names the
                       // tap.
                       ReadScriptPoint(nlohmann::json("left"), "at");
                       return {};
                     },
                     "\"at\" must be [x, y]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An expander's type shares its namespace with the fields of an action, so a name that already has
// a meaning there is turned down. The error is std::invalid_argument, not ActionScriptError, and
// ErrorOf would not catch it.
TEST(ActionScriptTest, ExpandersCannotTakeBuiltInOrTakenTypes) {
  ActionExpanders expanders = TapExpander();
  auto none = [](const ScriptAction&) { return std::vector<ScriptAction>{}; };
  EXPECT_THROW(expanders.Add("tap", none), std::invalid_argument);
  EXPECT_THROW(expanders.Add("down", none), std::invalid_argument);
  // "finger" is a field and not an action type, but it is just as reserved.
  EXPECT_THROW(expanders.Add("finger", none), std::invalid_argument);
  EXPECT_THROW(expanders.Add("wait", none), std::invalid_argument);
  EXPECT_NO_THROW(expanders.Add("hold", none));
  EXPECT_NE(expanders.Find("hold"), nullptr);
  // A type without an expander gives a null pointer, so callers have to test the result before
  // using it.
  EXPECT_EQ(expanders.Find("drag"), nullptr);
}

TEST(ActionScriptTest, EveryKeyHasALowerCaseNameThatReadsBack) {
  // Walks the codes from Escape up to, but not including, Count. This needs the enumerators to
  // have no gaps: a code in between without a name stops the test below.
  for (int code = static_cast<int>(Key::Escape); code < static_cast<int>(Key::Count); ++code) {
    auto key = static_cast<Key>(code);
    std::string name(KeyName(key));
    ASSERT_FALSE(name.empty()) << code;
    for (char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;
    // Reading the name back also catches two keys that share a name, because the name can lead to
    // only one of them.
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  EXPECT_EQ(KeyFromName("q"), Key::Q);
  // Digit keys are named by the bare digit, without the Num of their enumerator.
  EXPECT_EQ(KeyFromName("7"), Key::Num7);
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
  EXPECT_EQ(KeyName(Key::Unknown), "");
  // A cast can make a Key that no enumerator has; it gets the same answer as Key::Unknown.
  EXPECT_EQ(KeyName(static_cast<Key>(999)), "");
}

TEST(ActionScriptTest, LoadNamesTheFileItCannotUse) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("sandcat-action-script-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string missing = (folder / "missing.json").string();
  std::string good = (folder / "good.json").string();
  std::string broken = (folder / "broken.json").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load opens the file.
  std::ofstream(good) << R"({"actions": [{"frame": 2, "key": "enter"}]})";
  std::ofstream(broken) << R"({"actions": [{"frame": 2, "key": "nope"}]})";

  // Calls Load without Compile, so the bad key name below is shown to be found while loading.
  auto errorOf = [](const std::string& path) {
    try {
      ActionScript::Load(path);
    } catch (const ActionScriptError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(errorOf(missing), missing + ": cannot open file");
  // A folder can be opened for reading on POSIX systems, but reading from it fails, hence a
  // different message from that of the missing file.
  EXPECT_EQ(errorOf(folder.string()), folder.string() + ": cannot read file");
  EXPECT_EQ(errorOf(broken), broken + ": action 0: \"key\" names no key: \"nope\"");
  ActionScript script = ActionScript::Load(good);
  // The source name is the path exactly as it was passed, which is also what the errors start
  // with.
  EXPECT_EQ(script.SourceName(), good);
  ASSERT_EQ(script.Actions().size(), 1U);
  EXPECT_EQ(script.Actions()[0].key, Key::Enter);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
