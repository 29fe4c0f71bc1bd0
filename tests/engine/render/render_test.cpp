// Drawing through the headless software renderer, checked pixel by pixel.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// 160 x 80 pixels showing 16 x 8 world units: ten pixels per unit, origin in the middle.
struct RenderTest : ::testing::Test {
  Platform platform{{true, 160, 80, "test"}};
  Scene scene;
  RenderSystem renderSystem;
  Camera* camera = nullptr;

  void SetUp() override {
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
    // The size is half the visible height: 4 gives 8 units over 80 pixels, which is ten pixels per
    // unit.
    camera->SetOrthographicSize(4.0F);
    camera->SetPixelSize({160, 80});
    // Tests read (0, 0, 0, 255) as "nothing was drawn here", which rests on this colour.
    camera->SetBackgroundColor(Color::Black());
  }

  // The scene holds the object, and the returned reference lets a test change the renderer between
  // draws. At ten pixels per unit the square covers 20 x 20 screen pixels.
  SpriteRenderer& AddSquare(Color32 colour, Vector2 position, const std::string& layer, int order = 0) {
    auto& renderer = scene.CreateObject("square").AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::make_shared<Sprite>(Image(4, 4, colour), 2.0F));  // 2 x 2 units
    renderer.transform().SetPosition(position);
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
    return renderer;
  }

  // Pixel at a world point, read from the picture (rows from the top).
  Color32 At(const Image& picture, Vector2 world) const {
    // Screen points count y from the bottom and picture rows from the top, hence the flip: world
    // (0, 0) is screen (80, 40), which is row 80 - 1 - 40 = 39.
    Vector2 screen = camera->WorldToScreenPoint(world);
    return picture.At(static_cast<int>(screen.x), picture.Height() - 1 - static_cast<int>(screen.y));
  }

  Image Draw() {
    renderSystem.Render(scene, *camera, platform.graphics());
    return platform.graphics().ReadPixels();
  }
};

TEST_F(RenderTest, CameraConvertsBothWays) {
  // Away from the origin, so a conversion that left out the camera's position would not give the
  // middle of the screen for (1, -2).
  camera->transform().SetPosition({1.0F, -2.0F});
  Vector2 world{3.5F, 0.25F};
  Vector2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
  EXPECT_NEAR(back.x, world.x, 1e-5);
  EXPECT_NEAR(back.y, world.y, 1e-5);
  Vector2 centre = camera->WorldToScreenPoint({1.0F, -2.0F});
  EXPECT_FLOAT_EQ(centre.x, 80.0F);
  EXPECT_FLOAT_EQ(centre.y, 40.0F);
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 0.1F);
}

TEST_F(RenderTest, LayersThenOrderDecideWhatIsOnTop) {
  AddSquare({0, 0, 255, 255}, {0, 0}, "Default", 5);
  // Added after the blue square and with a higher order, so neither of those can be why blue
  // covers it.
  AddSquare({255, 0, 0, 255}, {0, 0}, "Background", 9);  // lower layer: hidden whatever its order
  AddSquare({0, 255, 0, 255}, {0.5F, 0}, "Default", 7);
  Image picture = Draw();
  // Blue spans x from -1 to 1 and green from -0.5 to 1.5. At 0.8 they overlap and order 7 beats 5;
  // at -0.8 green is absent and blue lies over red; (4, 3) is outside all three.
  EXPECT_EQ(At(picture, {0.8F, 0.0F}), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(picture, {-0.8F, 0.0F}), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(picture, {4.0F, 3.0F}), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderTest, GreyscalePropertyTurnsColoursGrey) {
  SpriteRenderer& square = AddSquare({200, 40, 40, 255}, {0, 0}, "Default");
  EXPECT_EQ(At(Draw(), {0, 0}), (Color32{200, 40, 40, 255}));
  // Here a value of 0 gives grey, while the draw before it, with the property not set, kept the
  // colours.
  square.SetFloat("_Greyscale", 0.0F);
  Color32 grey = At(Draw(), {0, 0});
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  // The weights add up to 256, so the shift divides them out: (15400 + 6000 + 1160) >> 8 = 88,
  // with 2 allowed for rounding.
  EXPECT_NEAR(grey.r, (200 * 77 + 40 * 150 + 40 * 29) >> 8, 2);
}

TEST_F(RenderTest, RadialFillLeavesOutTheArcClockwiseFromTwelve) {
  SpriteRenderer& dial = AddSquare({255, 255, 255, 255}, {0, 0}, "Default");
  dial.SetMaterial(SpriteMaterial::RadialFill);
  struct Case {
    float arc2;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  };
  // The dark part starts at twelve and grows through the upper left: 90 darkens that quarter, 180
  // the lower left too, 270 the lower right too, and 360 leaves nothing lit.
  for (const Case& c : {Case{0, true, true, true, true}, Case{90, true, true, true, false},
                        Case{180, true, true, false, false}, Case{270, true, false, false, false},
                        Case{360, false, false, false, false}}) {
    SCOPED_TRACE(c.arc2);
    dial.SetFloat("_Arc2", c.arc2);
    Image picture = Draw();
    // The probes lie on the diagonals, midway between the quarter borders, so rounding at an edge
    // cannot change the answer.
    auto lit = [&](Vector2 p) { return At(picture, p).r > 128; };
    EXPECT_EQ(lit({0.6F, 0.6F}), c.upperRight);
    EXPECT_EQ(lit({0.6F, -0.6F}), c.lowerRight);
    EXPECT_EQ(lit({-0.6F, -0.6F}), c.lowerLeft);
    EXPECT_EQ(lit({-0.6F, 0.6F}), c.upperLeft);
  }
}

TEST_F(RenderTest, RenderTextureReceivesTheCameraPicture) {
  AddSquare({0, 255, 0, 255}, {0, 0}, "Default");
  Graphics& graphics = platform.graphics();
  Texture target = graphics.CreateRenderTexture(32, 16);
  ASSERT_TRUE(target.Valid());
  // Drawing into the target works in two ways: bound by hand around Render, as here, or passed to
  // RenderInto while no target is set.
  graphics.SetRenderTarget(target);
  renderSystem.Render(scene, *camera, graphics);
  EXPECT_EQ(graphics.OutputSize(), (Vector2Int{32, 16}));
  graphics.SetRenderTarget(Texture());
  renderSystem.RenderInto(scene, *camera, graphics, target);
  // ReadPixels reads the current target, so it has to be bound again for the read and released
  // afterwards.
  graphics.SetRenderTarget(target);
  Image picture = graphics.ReadPixels();
  graphics.SetRenderTarget(Texture());
  // 32 pixels show 16 units, two per unit, so the square is about 4 x 4 pixels around (16, 8) and
  // (1, 1) is background.
  EXPECT_EQ(picture.At(16, 8), (Color32{0, 255, 0, 255})) << "the square sits in the middle";
  EXPECT_EQ(picture.At(1, 1), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(camera->PixelSize(), (Vector2Int{160, 80})) << "the camera's own size comes back";
}

TEST_F(RenderTest, ParticlesFlyFadeAndDie) {
  GameObject& effect = scene.CreateObject("effect");
  auto& particles = effect.AddComponent<ParticleSystem>();
  // Equal limits give all particles the same life, so the burst ends together and the frame count
  // below is predictable.
  particles.settings.minLifetime = particles.settings.maxLifetime = 0.5F;
  particles.settings.gravity = {0, 0};
  particles.burstOnStart = 30;
  particles.SetDestroyWhenDone(true);
  scene.RunFrame(1.0 / 30.0);
  EXPECT_EQ(particles.AliveCount(), 30U);
  Image picture = Draw();
  EXPECT_NE(At(picture, {0, 0}), (Color32{0, 0, 0, 255})) << "drawn near where they were emitted";
  // With the frame already run this makes at most 16 frames, or 0.53 seconds, just past the 0.5
  // second lifetime. The references effect and particles must not be used after the loop.
  for (int i = 0; i < 15 && scene.FindRoot("effect") != nullptr; ++i) scene.RunFrame(1.0 / 30.0);
  EXPECT_EQ(scene.FindRoot("effect"), nullptr) << "the spent effect removes itself";
}

}  // namespace
}  // namespace engine
