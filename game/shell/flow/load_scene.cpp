#include "game/shell/flow/load_scene.h"

#include "engine/di/container.h"
#include "engine/input/finger.h"
#include "engine/input/touch.h"

namespace game {

void LoadScene::Inject(engine::Container& container) {
  _touch = &container.Resolve<engine::Touch>();
  _loader = &container.Resolve<SceneLoader>();
}

void LoadScene::OnEnable() { _touch->OnFingerDown.Add(this, &LoadScene::OnFingerDown); }

void LoadScene::OnDisable() { _touch->OnFingerDown.Remove(this, &LoadScene::OnFingerDown); }

void LoadScene::OnFingerDown(const engine::Finger& finger) {
  // Only the first finger of a touch counts, as only the primary button of a mouse does.
  if (finger.Index == 0) _loader->LoadScene(sceneName);
}

}  // namespace game
