// The tutorials' canvas: a dimming layer that takes every press while a clip is open, the cream
// panel with the tool's title over the clip and the red close button in its corner, and the hand
// above everything.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/video/video_player.h"
#include "game/level_ui/ui_elements.h"
#include "game/tutorials/tutorial_data.h"
#include "game/tutorials/tutorial_hand.h"
#include "game/tutorials/tutorials_manager.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_elements;

// The clip shows at one and a half times its recorded size.
constexpr float ClipScale = 1.5F;
// 480 x 222 recorded pixels become 720 x 333 on the canvas.
constexpr Vector2 ClipSize{TutorialClips::Width * ClipScale, TutorialClips::Height* ClipScale};
constexpr float Margin = 22.0F;
constexpr float TitleHeight = 64.0F;
// Height adds up as margin, clip, title, margin: 22 + 333 + 64 + 22 = 441. Width is 720 + 44 =
// 764. The title's lower edge therefore meets the clip's upper edge exactly, and a change to
// either height moves the panel's size with it.
constexpr Vector2 PanelSize{ClipSize.x + 2.0F * Margin, ClipSize.y + TitleHeight + 2.0F * Margin};
constexpr Color Ink{0.38F, 0.23F, 0.10F, 1.0F};
constexpr Color Backdrop{0.07F, 0.04F, 0.02F, 0.6F};
constexpr Color LightShadow{1.0F, 1.0F, 1.0F, 0.7F};

void AddClip(GameObject& panel, TutorialsManager::Parts& parts) {
  ui::RectTransform& frame = ui::CreateElement(panel, "Clip");
  // Anchor and pivot are both the bottom centre, so the margin is the gap between the clip's lower
  // edge and the panel's.
  ui::Place(frame, {0.5F, 0.0F}, {0.0F, Margin}, ClipSize, {0.5F, 0.0F});
  // Black where no frame is shown yet.
  frame.gameObject().AddComponent<ui::Image>().SetColor({0.0F, 0.0F, 0.0F, 1.0F});
  // The picture and its black frame take no presses themselves; those are left to the panel and
  // the layers behind it.
  frame.gameObject().GetComponent<ui::Image>()->SetRaycastTarget(false);
  ui::RectTransform& video = ui::CreateElement(frame.gameObject(), "Video");
  ui::Stretch(video);
  parts.videoImage = &video.gameObject().AddComponent<ui::RawImage>();
  parts.videoImage->SetRaycastTarget(false);
  parts.videoPlayer = &video.gameObject().AddComponent<engine::VideoPlayer>();
  // The clip repeats for as long as it is being played, so the player can watch the gesture again.
  parts.videoPlayer->SetLooping(true);
}

void AddTitle(GameObject& panel, TutorialsManager::Parts& parts) {
  ui::Text& title = AddLabel(panel, "Title", 30, Ink, ui::TextAnchor::MiddleCenter);
  // Hangs from the panel's top centre. The width gives up one button size on both sides, not just
  // at the button, so the text stays centred and clear of the corner.
  ui::Place(title.rectTransform(), {0.5F, 1.0F}, {0.0F, -Margin}, {ClipSize.x - 2.0F * CloseButtonSize, TitleHeight},
            {0.5F, 1.0F});
  title.SetBold(true);
  // A long tool name shrinks from size 30 down to 16 at the least instead of wrapping into the
  // clip.
  FitOnOneLine(title, 16, 30);
  AddShadow(title.gameObject(), LightShadow, {0.0F, -1.5F});
  parts.tutorialTitle = &title;
}

}  // namespace

// Children are created from back to front: the dimming layer, the panel, then the hand. Keep that
// order, or the hand could end up behind the panel it points at.
std::unique_ptr<GameObject> TutorialsManager::Build(const std::string& artFolder) {
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  auto& manager = root->AddComponent<TutorialsManager>();
  Parts parts;

  ui::RectTransform& blend = ui::CreateElement(*root, "Blend");
  ui::Stretch(blend);
  blend.gameObject().AddComponent<ui::Image>().SetColor(Backdrop);
  parts.blend = &blend.gameObject();

  ui::RectTransform& panel = ui::CreateElement(*root, "Panel");
  ui::Place(panel, {0.5F, 0.5F}, {0.0F, 0.0F}, PanelSize);
  panel.gameObject().SetTag(PanelTag);
  AddSliced(panel.gameObject(), LoadArt(artFolder, "ui_panel"), PanelBorder, Color::White());
  parts.videoPlayerRectTransform = &panel;
  // The group sits on the panel, above the clip, title and close button; the dimming layer and the
  // hand are its siblings and stay outside it.
  parts.videoCanvasGroup = &panel.gameObject().AddComponent<ui::CanvasGroup>();
  AddClip(panel.gameObject(), parts);
  AddTitle(panel.gameObject(), parts);
  AddCloseButton(panel.gameObject(), "CloseButton", LoadArt(artFolder, "ui_button"), LoadArt(artFolder, "button_close"),
                 [&manager] { manager.OnEndTutorialButton(); });

  parts.cursor = &TutorialHand::AddTo(*root, artFolder);
  // Comes last because the parts are gathered step by step above; handing them over earlier would
  // leave some of them unset.
  manager.SetParts(parts);
  return root;
}

}  // namespace game
