/*
 * Turns the argument list into a CommandLine, or throws at the first thing wrong with a message
 * that main prints. ParseCommandLine walks the arguments once, left to right, writing straight
 * into the result; numbers go through ParseCount, and those stored in an int through ParseBounded
 * as well. A value option given again replaces its earlier value, while screenshots and gallery
 * codes add up. Usage is plain text, so a new option has to be added both there and in the parsing
 * chain.
 */
#include "app/command_line.h"

#include <charconv>
#include <stdexcept>

#include "app/tutorial_recipe.h"

namespace app {
namespace {

long long ParseCount(const std::string& option, const std::string& text) {
  long long value = 0;
  // from_chars skips no spaces and takes no plus sign. A number too big for long long is reported
  // in ec, as is empty text, and anything left after the digits shows in end: "12px" stops at the
  // p and is refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0)
    throw std::invalid_argument(option + " needs a non-negative whole number, not \"" + text + "\"");
  return value;
}

// A count that must also fit the int it is stored in, and stay below a sane bound.
int ParseBounded(const std::string& option, const std::string& text, long long most) {
  long long value = ParseCount(option, text);
  // Compared while still a long long: cast first, 4294967297 would become 1 in a 32-bit int and
  // pass.
  if (value > most)
    throw std::invalid_argument(option + " is out of range: " + text + " (at most " + std::to_string(most) + ")");
  return static_cast<int>(value);
}

void ParseScreenshot(CommandLine& line, const std::string& argument) {
  size_t colon = argument.find(':');
  // The first colon splits, so the path may hold more of them: "12:out/a:b.png" gives frame 12 and
  // "out/a:b.png". An empty frame or an empty path is refused.
  if (colon == std::string::npos || colon == 0 || colon + 1 == argument.size())
    throw std::invalid_argument("--screenshot needs FRAME:PATH, not \"" + argument + "\"");
  long long frame = ParseCount("--screenshot", argument.substr(0, colon));
  line.screenshots[frame].push_back(argument.substr(colon + 1));
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop does not read it as an option next; call it once per
    // option. The reference a was bound before the step and still names the option in messages.
    // The value is taken as it stands, even when it begins with dashes.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") line.headless = true;
    else if (a == "--lockstep") line.lockstep = true;
    else if (a == "--demo") line.demo = true;
    else if (a == "--sandbox") line.sandbox = true;
    else if (a == "--debug") line.debug = true;
    else if (a == "--gallery") {
      const std::string& codes = value();
      // Empty pieces are skipped: "de,,ru" gives de at 0, nothing at 3 and ru at 4, then start
      // becomes 7, past the size of 6, and the loop ends.
      for (size_t start = 0; start <= codes.size();) {
        size_t comma = codes.find(',', start);
        if (comma == std::string::npos) comma = codes.size();
        if (comma > start) line.gallery.push_back(codes.substr(start, comma - start));
        start = comma + 1;
      }
      if (line.gallery.empty()) throw std::invalid_argument("--gallery needs locale codes such as de,ru");
    }
    else if (a == "--help" || a == "-h") line.help = true;
    else if (a == "--frames") line.frames = ParseCount(a, value());
    else if (a == "--level") line.level = ParseBounded(a, value(), MaxLevelId);
    else if (a == "--screen") {
      line.screen = value();
      if (line.screen != "title" && line.screen != "map")
        throw std::invalid_argument("--screen must be title or map, not \"" + line.screen + "\"");
    }
    else if (a == "--record-tutorial") {
      line.recordTutorial = value();
      // The result is dropped: only the name is stored, and it is converted again when the scene
      // opens.
      TutorialRecipe::ToolFromName(*line.recordTutorial);
    }
    else if (a == "--screenshot") ParseScreenshot(line, value());
    else if (a == "--settings") line.settingsFolder = value();
    else if (a == "--content") line.contentFolder = value();
    else if (a == "--replay") line.replayFile = value();
    else if (a == "--report") line.reportFile = value();
    else if (a == "--out") line.outFolder = value();
    else if (a == "--size") {
      const std::string& size = value();
      size_t x = size.find('x');
      if (x == std::string::npos) throw std::invalid_argument("--size needs WIDTHxHEIGHT, not \"" + size + "\"");
      // Extra or lacking parts fail as numbers: "640x" leaves an empty height and "640x480x2" a
      // height of "480x2".
      line.width = ParseBounded(a, size.substr(0, x), MaxScreenSide);
      line.height = ParseBounded(a, size.substr(x + 1), MaxScreenSide);
      if (line.width < 64 || line.height < 64) throw std::invalid_argument("--size is too small: " + size);
    } else {
      throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
    }
  }
  // Applied after the loop, so it holds wherever --demo stands among the options.
  if (line.demo) {
    line.headless = true;
    line.lockstep = true;
  }
  return line;
}

std::string Usage() {
  return R"(usage: sandcat [options]
  --headless              no window: draw offscreen, only the frames a screenshot asks for
  --lockstep              every frame is exactly 1/30 s and every random source is seeded
  --frames N              stop after N frames
  --screenshot FRAME:PATH write a PNG after frame FRAME (from 0) is drawn; repeatable
  --settings DIR          keep stored settings in DIR instead of the user's folder
  --content DIR           read levels, strings, themes and the map from DIR, a copy of the
                          game's content folder, instead of its own
  --replay FILE           play an action script (see README)
  --report FILE           write a JSON report of the run at the end
  --demo                  headless lockstep demo; screenshots go to --out (default out/demo)
  --sandbox               the bare sand grid: keys 1-6 pick a kind, pour with a finger or the
                          left button, explode with the right button or X, B drops a
                          block, F freezes the bodies, T next theme, C clears
  --level N               open level N (from 0) of content/levels/levels.json; home leads
                          to the map
  --screen map            start on the level select map instead of the title
  --record-tutorial TOOL  open TOOL's tutorial scene: the hand follows the pointer, H shows
                          or hides the system pointer; with --replay its recipe plays
  --size WxH              window or offscreen size (default 1280x592)
  --gallery CODES         the interface gallery in the given locales, e.g. de,ru
  --debug                 open the debug panel at the start (F1 opens and closes it)
)";
}

}  // namespace app
