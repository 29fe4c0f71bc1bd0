// Everything the level check finds out about one level, from runs of the real game.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/image.h"
#include "random_play.h"

namespace level_check {

struct SurveyOptions {
  int randomPlays = 200;
  int jobs = 4;
  std::filesystem::path work;
  bool shots = true;
};

struct LevelFindings {
  int id = 0;
  std::string name;
  std::vector<OfferedTool> tools;
  // The tools the level teaches ("Teaches" in the level list: a name or a list), or empty.
  std::string teaches;
  int timeLimit = 0;
  std::string challenge;
  bool loads = false;
  std::string loadError;
  bool solutionCompletes = false;
  // The missions the solution claims and the ones it met.
  nlohmann::json claims;
  bool solutionMeetsClaims = false;
  int solutionSeconds = -1;
  int variantsPassed = 0;
  int variants = 0;
  bool startAloneCompletes = false;
  int randomWins = 0;
  int randomPlays = 0;
  engine::Image startShot;
  engine::Image endShot;

  double RandomShare() const { return randomPlays == 0 ? 0.0 : static_cast<double>(randomWins) / randomPlays; }
  bool TooEasy() const { return teaches.empty() && RandomShare() > 0.2; }
  // The time mission's limit is at least twice the solution's time (whole seconds, so one more
  // to be safe) and never under 15 s.
  bool FairTimeLimit() const { return timeLimit >= 15 && solutionSeconds >= 0 && timeLimit >= 2 * (solutionSeconds + 1); }
  bool Sound() const;
};

// entry: the level's entry in the level list.
LevelFindings Survey(int id, const nlohmann::json& entry, const SurveyOptions& options);

}  // namespace level_check
