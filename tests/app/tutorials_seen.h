// Runs of the game about something else than the tutorials start from settings in which every
// tool's tutorial was seen already, so no clip opens over the level they play.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

// The stored values of every tutorial seen, in the settings file's form.
inline nlohmann::json TutorialsSeenValues() {
  nlohmann::json values = nlohmann::json::object();
  for (const char* tool : {"Bomb", "Mine", "Portal", "Attractor", "Sand", "Acid", "Water", "Lava", "Eraser"})
    values[std::string("Tutorial_") + tool] = {{"type", "int"}, {"value", 1}};
  return values;
}

inline void WriteTutorialsSeen(const std::filesystem::path& settingsFolder) {
  std::filesystem::create_directories(settingsFolder);
  std::ofstream(settingsFolder / "settings.json")
      << nlohmann::json{{"version", 1}, {"values", TutorialsSeenValues()}}.dump(2);
}
