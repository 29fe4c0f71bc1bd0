/*
 * Maps a slot number to a file and carries a SandboxScene to and from it. Save and Load report a
 * failure through `error` and leave it alone on success.
 */
#include "game/sandbox/sandbox_slots.h"

#include <filesystem>
#include <stdexcept>

#include "engine/storage/atomic_file.h"
#include "game/level/loading/level_json.h"

namespace game {

std::string SandboxSlots::PathOf(int slot) const {
  return (std::filesystem::path(_folder) / ("sandbox_slot_" + std::to_string(slot) + ".json")).string();
}

bool SandboxSlots::Exists(int slot) const {
  // With an error code the lookup answers false instead of throwing when the path cannot be
  // examined.
  std::error_code ignored;
  return std::filesystem::is_regular_file(PathOf(slot), ignored);
}

bool SandboxSlots::Save(int slot, const SandboxScene& scene, std::string& error) const {
  std::string path = PathOf(slot);
  std::string why;
  if (engine::WriteFileAtomically(path, scene.ToJson("Sandbox " + std::to_string(slot)), why)) return true;
  error = path + ": " + why;
  return false;
}

std::optional<SandboxScene> SandboxSlots::Load(int slot, int width, int height, std::string& error) const {
  std::string path = PathOf(slot);
  if (!Exists(slot)) {
    error = path + ": nothing saved in slot " + std::to_string(slot);
    return std::nullopt;
  }
  try {
    return SandboxScene::Parse(level_json::ReadText(path), path, width, height);
  } catch (const std::exception& e) {
    // Parse's messages already start with the path, so none is put in front here, unlike in Save.
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace game
