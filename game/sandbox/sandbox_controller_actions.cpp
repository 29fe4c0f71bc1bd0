// The sandbox's steps beyond pouring: placing bodies, erasing, undo, clearing, the theme and the
// save slots.
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/themes/theme_manager.h"
#include "game/sand/cell.h"
#include "game/sand/sand_world_pro.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/sandbox/sandbox_level.h"
#include "game/sandbox/sandbox_tools.h"
#include "game/services/language_manager.h"
#include "game/undo/undo_map_data.h"

namespace game {
namespace {

// The player's language when the game has one set up (a bare test world has not).
std::string Say(const char* key, const std::string& english) {
  // Catching std::logic_error also takes in the standard errors derived from it, such as
  // std::out_of_range, so those fall back to the English text too.
  try {
    return LanguageManager::GetText(key);
  } catch (const std::logic_error&) {
    return english;
  }
}

// The number follows the words after one space, so "Saved in slot" with slot 2 reads "Saved in
// slot 2"; a translation has to make sense with the number at its end.
std::string SlotWords(const char* key, const std::string& english, int slot) {
  return Say(key, english) + " " + std::to_string(slot);
}

}  // namespace

void SandboxController::Erase(engine::Vector2 screenPosition) {
  engine::Vector2Int centre = _world->WorldToSandPosition(_camera->ScreenToWorldPoint(screenPosition));
  // Held over the whole sweep, so the cells are looked up, tested and emptied under one hold of
  // the world's lock. No undo step is recorded here; that is up to the caller.
  std::scoped_lock lock(SandWorldPro::syncLock);
  // Free play: the eraser takes any grain, terrain too.
  for (Cell* cell : _world->GetCellsInRange(centre.x, centre.y, EraserRange))
    if (cell->Taken()) cell->RemoveGrain();
}

// Expects Crate or Cat; mines, portals and attractors go through PlaceTool, which also starts a
// drag.
void SandboxController::Place(SandboxTool tool, engine::Vector2 screenPosition) {
  engine::Vector2 at = _camera->ScreenToWorldPoint(screenPosition);
  if (tool == SandboxTool::Crate) AddProp(SandboxLevel::SpawnCrate(*_container, scene(), at));
  if (tool == SandboxTool::Cat) AddProp(SandboxLevel::SpawnCat(*_container, scene(), at));
  // The new body was made after the freeze, so the freeze is applied again once the body is among
  // the props.
  if (_bodiesFrozen) SetBodiesFrozen(true);
  engine::Log::Info("Sandbox placed a {} at ({:.2f}, {:.2f})", tool == SandboxTool::Cat ? "cat" : "crate", at.x, at.y);
}

void SandboxController::PlaceTool(SandboxTool tool, engine::Vector2 screenPosition) {
  using Kind = SandboxScene::ToolKind;
  Kind kind = tool == SandboxTool::Mine ? Kind::Mine : tool == SandboxTool::Attractor ? Kind::Attractor : Kind::Portal;
  // An entry portal with no way out would have nowhere to send the cat.
  bool exit = kind == Kind::Portal && !HasExit();
  // HasExit was asked before the spawn, so the new object cannot count as its own exit. The first
  // portal press yields an exit and the next an entry; if undo takes the exit away, the following
  // press yields an exit again.
  if (exit) kind = Kind::Exit;
  engine::Vector2 at = _camera->ScreenToWorldPoint(screenPosition);
  engine::GameObject& placed =
      SandboxTools::Spawn(*_container, scene(), kind, at, exit ? SandboxTools::ExitRotation : 0.0F);
  AddProp(placed);
  StartDrag(placed);
  // Placing an entry wipes the hint about the exit; a mine or an attractor leaves the status line
  // as it was.
  if (exit)
    Tell(Say("SANDBOX_EXIT_PLACED", "The cat comes out here: now place the portal it goes in"));
  else if (kind == Kind::Portal)
    Tell("");
  engine::Log::Info("Sandbox placed a {} at ({:.2f}, {:.2f})", SandboxScene::ToolKindName(kind), at.x, at.y);
}

engine::GameObject* SandboxController::ToolAt(engine::Vector2 screenPosition) const {
  engine::Vector2 at = _camera->ScreenToWorldPoint(screenPosition);
  engine::GameObject* nearest = nullptr;
  // The limit starts at the pick-up radius and shrinks to the best distance so far. Of two tools
  // in reach at 0.3 and 0.2 the second wins. A tool exactly on the radius is not picked, and on a
  // tie the earlier prop stays.
  float best = SandboxTools::PickUpRadius;
  for (engine::GameObject* prop : Props()) {
    if (!prop->ActiveSelf() || !SandboxTools::IsTool(*prop)) continue;
    float distance = (prop->transform().Position() - at).Magnitude();
    if (distance < best) {
      best = distance;
      nearest = prop;
    }
  }
  return nearest;
}

// The exit is known by its object name alone, so the name given to it must stay equal to
// ToolKindName(Exit).
bool SandboxController::HasExit() const {
  for (const engine::GameObject* prop : Props())
    if (prop->Name() == SandboxScene::ToolKindName(SandboxScene::ToolKind::Exit)) return true;
  return false;
}

// The pointer and its life watch are set together and belong together: the pointer owns nothing
// and says nothing about whether the tool still exists.
void SandboxController::StartDrag(engine::GameObject& tool) {
  _dragged = &tool;
  _draggedLife = tool.LifeWatch();
  SandboxTools::PickUp(tool);
}

// Takes the state as it is now, so call it before changing grains, props or theme. With 30 steps
// held, a new one makes 31 and the first is dropped.
void SandboxController::RecordStep() {
  _history.push_back({std::make_shared<UndoMapData>(*_world), Objects()});
  if (_history.size() > UndoLimit) _history.erase(_history.begin());
}

void SandboxController::Undo() {
  if (_history.empty()) {
    Tell(Say("SANDBOX_NOTHING_TO_UNDO", "Nothing to undo"));
    return;
  }
  // Moved out before pop_back destroys the element. The present state is not recorded, so an undo
  // cannot itself be undone.
  Step step = std::move(_history.back());
  _history.pop_back();
  // The theme goes first because ApplyBackground reads _theme.
  _theme = step.objects.theme;
  ApplyBackground();
  step.map->Load();
  step.map->Dispose();
  RestoreObjects(step.objects);
  Tell("");
  engine::Log::Info("Sandbox undo ({} steps left)", _history.size());
}

void SandboxController::Clear() {
  RecordStep();
  ClearProps();
  _world->ClearMap();
  Tell("");
  engine::Log::Info("Sandbox cleared");
}

void SandboxController::NextTheme() {
  RecordStep();
  // Wraps from the last theme to the first, which needs the enum's values to run from 0 to
  // LevelThemeCount - 1 without gaps. The step above was recorded with the old theme, so undo
  // brings that back.
  _theme = static_cast<LevelTheme>((static_cast<int>(_theme) + 1) % LevelThemeCount);
  LayScene();
}

// Only chooses the slot for a later save or load; the world stays untouched. The line reads "Slot
// 2", or "Slot 2: empty" when nothing is saved there.
void SandboxController::SelectSlot(int slot) {
  _slot = slot;
  std::string name = SlotWords("SANDBOX_SLOT", "Slot", slot);
  Tell(_slots.Exists(slot) ? name : name + ": " + Say("SANDBOX_EMPTY", "empty"));
}

void SandboxController::SaveSlot() {
  SandboxScene saved = SandboxScene::Capture(*_world, Props(), _theme);
  std::string error;
  // On failure the text in error goes to both the log and the player. Saving changes nothing in
  // the world, so it records no undo step.
  if (!_slots.Save(_slot, saved, error)) {
    engine::Log::Error("{}", error);
    Tell(Say("SANDBOX_SAVE_FAILED", "Could not save") + ": " + error);
    return;
  }
  engine::Log::Info("Sandbox saved {} grains in {}", saved.grains.size(), _slots.PathOf(_slot));
  Tell(SlotWords("SANDBOX_SAVED", "Saved in slot", _slot));
}

void SandboxController::LoadSlot() {
  std::string error;
  std::optional<SandboxScene> loaded = _slots.Load(_slot, _world->WorldWidth(), _world->WorldHeight(), error);
  if (!loaded) {
    // What is on screen stays: a broken slot costs the player nothing. The log has the whole
    // path; the screen has room for the file's name.
    if (_slots.Exists(_slot)) engine::Log::Error("{}", error);
    // Only the first mention of the path is shortened: "a/b.txt" becomes "b.txt". An error that
    // does not mention the path is shown whole.
    std::string path = _slots.PathOf(_slot);
    if (size_t at = error.find(path); at != std::string::npos)
      error.replace(at, path.size(), std::filesystem::path(path).filename().string());
    // A slot with no file counts as empty, not as a failure.
    Tell(_slots.Exists(_slot) ? Say("SANDBOX_LOAD_FAILED", "Could not load") + ": " + error
                              : SlotWords("SANDBOX_SLOT", "Slot", _slot) + ": " + Say("SANDBOX_EMPTY", "empty"));
    return;
  }
  // Recorded only once the slot has been read, so a failed load adds no undo step, and before
  // _theme changes, so undo returns to the old theme.
  RecordStep();
  _theme = loaded->theme;
  ApplyBackground();
  loaded->LayGrains(*_world);
  RestoreObjects(*loaded);
  engine::Log::Info("Sandbox loaded {} grains from {}", loaded->grains.size(), _slots.PathOf(_slot));
  Tell(SlotWords("SANDBOX_LOADED", "Loaded slot", _slot));
}

// Replaces the objects instead of moving them, so any pointer to an earlier prop is out of date
// afterwards; that is why the drag is let go as well. The grains are not touched: Undo and
// LoadSlot lay them before calling this.
void SandboxController::RestoreObjects(const SandboxScene& objects) {
  ClearProps();
  _dragged = nullptr;
  _draggedLife.reset();
  for (const SandboxScene::Body& b : objects.crates) {
    engine::GameObject& crate = SandboxLevel::SpawnCrate(*_container, scene(), b.position);
    // Spawning takes only a position, so the saved rotation is set afterwards.
    crate.transform().SetRotation(b.rotation);
    AddProp(crate);
  }
  for (const SandboxScene::Body& b : objects.cats) {
    engine::GameObject& cat = SandboxLevel::SpawnCat(*_container, scene(), b.position);
    cat.transform().SetRotation(b.rotation);
    AddProp(cat);
  }
  // The exit comes first in the list, so the entries find it when they start.
  for (const SandboxScene::PlacedTool& t : objects.tools) {
    engine::GameObject& tool = SandboxTools::Spawn(*_container, scene(), t.kind, t.position, t.rotation);
    // No finger holds a restored tool, so it is put down at once, where PlaceTool would pick it up
    // for dragging.
    SandboxTools::Place(tool);
    AddProp(tool);
  }
  // These are new bodies, so a freeze that was on has to be applied to them again.
  if (_bodiesFrozen) SetBodiesFrozen(true);
}

void SandboxController::ApplyBackground() {
  // Without a background or a theme manager the theme still changes; only the picture stays.
  if (_background != nullptr && _themeManager != nullptr)
    _background->SetSprite(_themeManager->GetBackgroundForTheme(_theme));
}

// An empty message clears the line, which is how a successful undo removes an earlier "Nothing to
// undo".
void SandboxController::Tell(std::string message) {
  _message = std::move(message);
  RefreshLabel();
}

}  // namespace game
