#include "game/tools/world/bomb.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "game/sand/sand_extensions.h"
#include "game/tools/world/world_tool_templates.h"

namespace game {

void Bomb::Inject(engine::Container& container) {
  ToolWorldObject::Inject(container);
  if (_sandExtensions == nullptr) _sandExtensions = &container.Resolve<SandExtensions>();
  _soundsManager = &container.ResolveOrSilent<GameSounds>();
  _container = &container;
}

void Bomb::Start() {
  ToolWorldObject::Start();
  if (_explosionRadiusDisplay == nullptr) return;
  // The display is a child: undo the bomb's own scale so the world sees the blast's true size.
  float ownScale = std::fabs(transform().LossyScale().x);
  float scale = ownScale > 0.0F ? _explosionRadius / ownScale : _explosionRadius;
  _explosionRadiusDisplay->SetLocalScale({scale, scale});
}

void Bomb::OnToolUseSuccess() {
  _soundsManager->PlayBomb();
  engine::Vector2 position = transform().Position();
  WorldToolTemplates::SpawnEffect(_explosionTemplate, _container, scene(), position, _explosionRadius);
  _sandExtensions->ImpulseWithBurnWorldPosition(position, _explosionRadius);
  // Hidden at once: the destroy waits for the end of the frame, after this frame is drawn.
  gameObject().SetActive(false);
  scene().Destroy(gameObject());
}

}  // namespace game
