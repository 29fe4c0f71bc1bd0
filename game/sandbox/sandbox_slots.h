// The sandbox's three save slots: one scene per slot, "sandbox_slot_<n>.json" in the settings
// folder, so a player's creation survives a restart. Saving writes a temporary file and renames
// it over the old one, so a crash leaves the old scene or the new, never half of one.
#pragma once

#include <optional>
#include <string>

#include "game/sandbox/sandbox_scene.h"

namespace game {

class SandboxSlots {
 public:
  static constexpr int SlotCount = 3;

  explicit SandboxSlots(std::string folder) : _folder(std::move(folder)) {}

  // Slots count from 1.
  std::string PathOf(int slot) const;
  bool Exists(int slot) const;
  // False with `error` naming the file when it cannot be written; the old file is then untouched.
  bool Save(int slot, const SandboxScene& scene, std::string& error) const;
  // The slot's scene; none with `error` naming the file and the problem when it is missing or
  // broken. A broken file is left as it is, for the player to keep or overwrite.
  std::optional<SandboxScene> Load(int slot, int width, int height, std::string& error) const;

 private:
  std::string _folder;
};

}  // namespace game
