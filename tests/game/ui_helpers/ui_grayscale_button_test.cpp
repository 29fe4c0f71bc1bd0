/*
 * Checks a component that switches a button's interactable state and greys its image to match. The
 * fixture puts image, button and component on one object; the tests then call SetInteractable and
 * read the result back from the button and from the image's material value, which is 0 when grey
 * and 1 in full colour.
 */
#include "game/ui_helpers/ui_grayscale_button.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace game {
namespace {

struct UIGrayscaleButtonTest : engine::ui::UiTestScene {
  engine::ui::Image* image = nullptr;
  engine::ui::Button* button = nullptr;

  // Both pointers refer to components owned by the scene's object and are null until this is
  // called.
  UIGrayscaleButton& AddButton() {
    image = &AddImage(CanvasObject(), "Button", {0, 0}, {100, 40});
    button = &image->gameObject().AddComponent<engine::ui::Button>();
    return image->gameObject().AddComponent<UIGrayscaleButton>();
  }
};

TEST_F(UIGrayscaleButtonTest, GreysOutTheImageWhileTheButtonIsNotInteractable) {
  UIGrayscaleButton& grey = AddButton();
  EXPECT_EQ(UIGrayscaleButton::Greyscale, "_Greyscale");

  grey.SetInteractable(false);
  EXPECT_FALSE(button->Interactable());
  // The material value runs opposite to GrayscaleAmount: 0 here goes with an amount of 1. The -1
  // is a fallback that tells a value never set from both real ones.
  EXPECT_FLOAT_EQ(image->GetMaterialFloat("_Greyscale", -1.0F), 0.0F);
  EXPECT_FLOAT_EQ(image->GrayscaleAmount(), 1.0F);

  grey.SetInteractable(true);
  EXPECT_TRUE(button->Interactable());
  EXPECT_FLOAT_EQ(image->GetMaterialFloat("_Greyscale", -1.0F), 1.0F);
}

TEST_F(UIGrayscaleButtonTest, AnAssignedImageWinsOverTheOneBesideTheButton) {
  UIGrayscaleButton& grey = AddButton();
  engine::ui::Image& icon = AddImage(image->gameObject(), "Icon", {0, 0}, {30, 30});
  grey.SetImage(&icon);

  grey.SetInteractable(false);
  EXPECT_FLOAT_EQ(icon.GetMaterialFloat("_Greyscale", -1.0F), 0.0F);
  EXPECT_FLOAT_EQ(image->GetMaterialFloat("_Greyscale", -1.0F), -1.0F) << "untouched";
}

TEST_F(UIGrayscaleButtonTest, WorksBeforeTheObjectWakesAndNamesTheObjectWhenAPartIsMissing) {
  // This object is never added to a scene, so SetInteractable has to find the image and button
  // itself.
  engine::GameObject loose("Loose");
  auto& looseImage = loose.AddComponent<engine::ui::Image>();
  auto& looseButton = loose.AddComponent<engine::ui::Button>();
  loose.AddComponent<UIGrayscaleButton>().SetInteractable(false);
  EXPECT_FALSE(looseButton.Interactable());
  EXPECT_FLOAT_EQ(looseImage.GetMaterialFloat("_Greyscale", -1.0F), 0.0F);

  engine::GameObject& bare = AddImage(CanvasObject(), "BareImage", {0, 0}, {10, 10}).gameObject();
  auto& noButton = bare.AddComponent<UIGrayscaleButton>();
  // Adding the component without a button is accepted; the error comes only on use, which is why
  // just the call sits in the try block.
  try {
    noButton.SetInteractable(true);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "UIGrayscaleButton on BareImage has no Button");
  }
}

}  // namespace
}  // namespace game
