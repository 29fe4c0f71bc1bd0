/*
 * Builds the sandbox's placed tools and tells them when they are dropped or picked up. Spawn names
 * the object after its kind, and IsTool and SandboxScene's capture go by that name alone, so a
 * renamed object is no longer a tool to either. Place and PickUp pass the event to the object's
 * ToolWorldObject.
 */
#include "game/sandbox/sandbox_tools.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "game/tools/tool_world_object.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {

engine::GameObject& SandboxTools::Spawn(engine::Container& container, engine::Scene& scene,
                                        SandboxScene::ToolKind kind, engine::Vector2 position, float rotation) {
  auto root = std::make_unique<engine::GameObject>(SandboxScene::ToolKindName(kind));
  switch (kind) {
    case SandboxScene::ToolKind::Mine: WorldToolTemplates::BuildMine(*root); break;
    case SandboxScene::ToolKind::Portal: WorldToolTemplates::BuildEntryPortal(*root); break;
    case SandboxScene::ToolKind::Attractor: WorldToolTemplates::BuildAttractor(*root); break;
    case SandboxScene::ToolKind::Exit: WorldToolTemplates::BuildExitPortal(*root); break;
  }
  if (auto* tool = root->GetComponent<ToolWorldObject>()) {
    // Free play keeps its own history; the level's undo stack is for levels.
    tool->SetRecordUndoTool(false);
    tool->SetRecordUndoMap(false);
  }
  // Set before Instantiate, so that the tool enters the scene already where it belongs.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  return container.Instantiate(std::move(root), scene);
}

void SandboxTools::Place(engine::GameObject& tool) {
  // An object without a ToolWorldObject is left as it is.
  if (auto* behaviour = tool.GetComponent<ToolWorldObject>()) behaviour->OnToolUseSuccess();
}

void SandboxTools::PickUp(engine::GameObject& tool) {
  if (auto* behaviour = tool.GetComponent<ToolWorldObject>()) behaviour->OnToolPickUp();
}

bool SandboxTools::IsTool(const engine::GameObject& object) {
  return SandboxScene::ToolKindFromName(object.Name()).has_value();
}

}  // namespace game
