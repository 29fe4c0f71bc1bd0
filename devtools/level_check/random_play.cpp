/*
 * Builds scripts of timed actions as JSON. RandomPlay draws its choices from one seeded generator,
 * so a given tool list and seed give the same script again. A running frame number stamps each
 * action and never goes back. Both public functions close through Finish, which adds Start and the
 * wait.
 */
#include "random_play.h"

#include <algorithm>

#include "engine/core/random.h"

namespace level_check {
namespace {

using Json = nlohmann::json;

constexpr long long FirstFrame = 40;
// The field is 16 x 8 units; the bar along its top is left alone.
constexpr float HalfWidth = 7.8F;
constexpr float Bottom = -3.9F;
constexpr float Top = 3.4F;
// A pour of a sand tool lasts up to this many frames; a play pours a few times.
constexpr int LongestPour = 30;
constexpr int MostPours = 3;

bool PlacesObjects(const std::string& type) {
  return type == "Bomb" || type == "Mine" || type == "Portal" || type == "Attractor";
}

Json RandomPoint(engine::Random& random) {
  return Json::array({random.Range(-HalfWidth, HalfWidth), random.Range(Bottom, Top)});
}

Json Finish(Json actions, long long frame) {
  actions.push_back({{"frame", frame}, {"button", "Start"}});
  actions.push_back({{"frame", frame}, {"wait", {{"seconds", SettleSeconds}}}});
  return {{"actions", actions}};
}

}  // namespace

Json RandomPlay(const std::vector<OfferedTool>& tools, uint64_t seed) {
  engine::Random random(seed * 7919U + 17U);
  Json actions = Json::array();
  long long frame = FirstFrame;
  for (const OfferedTool& tool : tools) {
    if (tool.type == "Eraser" || tool.uses <= 0) continue;
    int uses = PlacesObjects(tool.type) ? random.Range(0, tool.uses + 1) : random.Range(0, MostPours + 1);
    // A draw of zero leaves the tool out before its select action is written, so no selection
    // stands without a use.
    if (uses == 0) continue;
    actions.push_back({{"frame", frame}, {"select", tool.type}});
    frame += 4;
    for (int i = 0; i < uses; ++i) {
      if (PlacesObjects(tool.type)) {
        actions.push_back({{"frame", frame}, {"tap", RandomPoint(random)}});
        frame += 4;
      } else {
        int frames = random.Range(1, LongestPour + 1);
        actions.push_back({{"frame", frame}, {"pour", {{"at", RandomPoint(random)}, {"frames", frames}}}});
        // The next action comes 3 frames after the pour ends: a 30-frame pour at frame 44 puts it
        // at 77.
        frame += frames + 3;
      }
    }
  }
  return Finish(actions, frame + 10);
}

Json StartAlone() { return Finish(Json::array(), FirstFrame); }

}  // namespace level_check
