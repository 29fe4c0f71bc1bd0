// The experience table: how much experience each star is worth, and the thresholds that divide
// the total into experience levels. Authored in content/experience.json:
//
//   {
//     "ExperienceList": [1000, 1500, 2000],
//     "ExperiencePerTask": 500
//   }
//
// Entry i of ExperienceList is the experience that takes the player from level i + 1 to level
// i + 2; ExperiencePerTask may be left out (500). MaxExp, the sum of the list, is computed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PlayerExperienceSettings {
 public:
  static constexpr int32_t DefaultExperiencePerTask = 500;

  // Taken as given; Load is where a table gets checked. MaxExp stops at the largest 32-bit value.
  explicit PlayerExperienceSettings(std::vector<int32_t> experienceList,
                                    int32_t experiencePerTask = DefaultExperiencePerTask);

  // Throws std::runtime_error naming the file and the field for anything missing or malformed:
  // the list must be non-empty, of whole numbers above 0 that never decrease (a smaller later
  // threshold would make the experience inside a level negative), with a sum that fits 32 bits.
  static PlayerExperienceSettings Load(const std::string& path);
  static std::string DefaultPath();

  const std::vector<int32_t>& ExperienceList() const { return _experienceList; }
  int32_t ExperiencePerTask() const { return _experiencePerTask; }
  int32_t MaxExp() const { return _maxExp; }
  int MaxLevel() const { return static_cast<int>(_experienceList.size()); }

 private:
  std::vector<int32_t> _experienceList;
  int32_t _experiencePerTask;
  int32_t _maxExp;
};

}  // namespace game
