/*
 * Runs a fade in quarter-second frames and checks the renderer's colour on the way, the removal of
 * the object at the end, and that the scene's tween count returns to zero when the object goes
 * early.
 */
#include "game/level/objects/effect_fade_out.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace game {
namespace {

TEST(EffectFadeOutTest, FadesToTransparentBlackThenRemovesItsObject) {
  engine::Scene scene;
  engine::GameObject& effect = scene.CreateObject("Effect");
  auto& renderer = effect.AddComponent<engine::SpriteRenderer>();
  renderer.SetColor({1.0F, 0.8F, 0.4F, 1.0F});
  effect.AddComponent<EffectFadeOut>().time = 0.5F;
  scene.RunFrame(0.25);
  // Halfway through 0.5 s, alpha and red must both have left their start without reaching zero.
  engine::Color half = renderer.GetColor();
  EXPECT_GT(half.a, 0.0F);
  EXPECT_LT(half.a, 1.0F);
  EXPECT_LT(half.r, 1.0F);
  EXPECT_GT(half.r, 0.0F);
  scene.RunFrame(0.25);
  scene.RunFrame(0.25);
  EXPECT_EQ(scene.FindRoot("Effect"), nullptr);
}

TEST(EffectFadeOutTest, AnEffectRemovedEarlyLeavesNoFadeBehind) {
  engine::Scene scene;
  engine::GameObject& effect = scene.CreateObject("Effect");
  effect.AddComponent<engine::SpriteRenderer>();
  effect.AddComponent<EffectFadeOut>();
  scene.RunFrame(0.25);
  EXPECT_EQ(scene.tweens().Count(), 1U);
  scene.Destroy(effect);
  // The count is read after the frame has ended, once the destruction has been carried out.
  scene.EndFrame();
  EXPECT_EQ(scene.tweens().Count(), 0U);
  // One more frame, to show that nothing still tries to colour the removed renderer.
  scene.RunFrame(0.25);
}

}  // namespace
}  // namespace game
