/*
 * Checks how a radial timer turns a progress value into the dial's arc angle and decides whether
 * the background shows.
 */
#include "game/level/objects/sprite_radial_timer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

TEST(SpriteRadialTimerTest, FillsClockwiseAndShowsTheBackgroundOnlyWithProgress) {
  engine::Scene scene;
  auto object = std::make_unique<engine::GameObject>("Timer");
  engine::GameObject& background = object->CreateChild("Background");
  auto& renderer = object->AddComponent<engine::SpriteRenderer>();
  auto& timer = object->AddComponent<SpriteRadialTimer>();
  timer.SetBackground(&background);
  scene.Add(std::move(object));
  EXPECT_FALSE(background.ActiveSelf()) << "hidden from the start";
  EXPECT_EQ(renderer.Material(), engine::SpriteMaterial::RadialFill);

  struct Case {
    float value, arc2;
    bool background;
  };
  // The angle is 360 * (1 - value), with the value held between 0 and 1: 0.25 gives 270, -0.5
  // counts as 0 and 1.7 as 1. NaN counts as 0 too, so it never reaches the material. The order of
  // the cases turns the background both on and off.
  for (const Case& c : {Case{0.25F, 270.0F, true}, Case{0.0F, 360.0F, false}, Case{1.0F, 0.0F, true},
                        Case{-0.5F, 360.0F, false}, Case{1.7F, 0.0F, true}, Case{0.5F, 180.0F, true},
                        Case{std::numeric_limits<float>::quiet_NaN(), 360.0F, false}}) {
    SCOPED_TRACE(c.value);
    timer.SetTimer(c.value);
    EXPECT_FLOAT_EQ(renderer.GetFloat("_Arc2", -1.0F), c.arc2);
    EXPECT_EQ(background.ActiveSelf(), c.background);
  }
}

}  // namespace
}  // namespace game
