/*
 * Puts together the story screen's object tree and links its parts. The root carries the
 * StoryController; below it come three inactive containers, each with a StorySequencePlayer, and
 * then one canvas with the curtain, caption and skip hint. Ends of sequences flow from the players
 * to the controller, while the three players share the one curtain and caption. The links are
 * plain pointers and references within the tree, so they hold only as long as the root keeps it
 * together.
 */
#include "game/story/story_screen_builder.h"

#include <stdexcept>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/story/story_controller.h"
#include "game/story/story_sequence.h"
#include "game/story/story_sequence_player.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color CurtainColor{0.08F, 0.05F, 0.04F, 1.0F};
constexpr Color CaptionColor{1.0F, 0.98F, 0.93F, 1.0F};
constexpr Color CaptionShadow{0.15F, 0.07F, 0.02F, 0.75F};
constexpr Vector2 CaptionSize{1000.0F, 86.0F};
// At the top: the sand piles up from the bottom of the view.
constexpr float CaptionTop = 22.0F;
// title_hint_pill.svg is drawn at twice the canvas resolution and sliced 64 pixels in.
constexpr float PillPixelsPerUnit = 2.0F;
constexpr float PillBorder = 64.0F;

// These groups are only looked at: they block no raycasts and take no input, whatever their alpha.
ui::CanvasGroup& AddGroup(engine::GameObject& object, float alpha) {
  auto& group = object.AddComponent<ui::CanvasGroup>();
  group.SetAlpha(alpha);
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);
  return group;
}

// Fills its parent but for a small margin. The font size is the largest allowed; longer text wraps
// and may shrink to 16, so pass no less than that.
ui::Text& AddText(engine::GameObject& parent, const char* name, int fontSize) {
  ui::RectTransform& rect = ui::CreateElement(parent, name);
  ui::Stretch(rect, 40.0F, 6.0F, 40.0F, 6.0F);
  auto& text = rect.gameObject().AddComponent<ui::Text>();
  text.SetFontSize(fontSize);
  text.SetBold(true);
  text.SetColor(CaptionColor);
  text.SetAlignment(ui::TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Wrap);
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextSizes(16, fontSize);
  text.SetRaycastTarget(false);
  auto& shadow = rect.gameObject().AddComponent<ui::Shadow>();
  shadow.SetEffectColor(CaptionShadow);
  shadow.SetEffectDistance({2.0F, -3.0F});
  return text;
}

// Returns what the players need and passes the hint's group out through skipHint, since that goes
// to the controller instead. The canvas becomes a child of the root, which then owns everything
// pointed to.
StorySequencePlayer::Screen BuildInterface(engine::GameObject& root, const std::string& artFolder,
                                           ui::CanvasGroup*& skipHint) {
  engine::GameObject& canvas =
      root.AddChild(ui::NewCanvas(StoryScreenBuilder::CanvasName, StoryScreenBuilder::SortingOrder));
  StorySequencePlayer::Screen screen;
  ui::RectTransform& curtain = ui::CreateElement(canvas, "Curtain");
  ui::Stretch(curtain);
  auto& curtainImage = curtain.gameObject().AddComponent<ui::Image>();
  curtainImage.SetColor(CurtainColor);
  curtainImage.SetRaycastTarget(false);
  // Starts fully transparent, as do the caption and the hint, so nothing of the interface shows
  // until something raises its alpha.
  screen.curtain = &AddGroup(curtain.gameObject(), 0.0F);

  ui::RectTransform& pill = ui::CreateElement(canvas, "Caption");
  // With the pivot on the top edge, the offset measures the gap above the pill: it reaches from 22
  // to 108 units below the top of the canvas.
  ui::Place(pill, {0.5F, 1.0F}, {0.0F, -CaptionTop}, CaptionSize, {0.5F, 1.0F});
  auto& pillImage = pill.gameObject().AddComponent<ui::Image>();
  pillImage.SetSprite(engine::Sprite::TryLoad(artFolder + "/title_hint_pill.png", PillPixelsPerUnit));
  pillImage.SetType(ui::Image::Type::Sliced);
  pillImage.SetBorder({PillBorder, PillBorder, PillBorder, PillBorder});
  pillImage.SetPixelsPerUnit(PillPixelsPerUnit);
  pillImage.SetRaycastTarget(false);
  screen.captionGroup = &AddGroup(pill.gameObject(), 0.0F);
  screen.caption = &AddText(pill.gameObject(), "CaptionText", 32);

  ui::RectTransform& hint = ui::CreateElement(canvas, "SkipHint");
  ui::Place(hint, {1.0F, 0.0F}, {-24.0F, 14.0F}, {360.0F, 44.0F}, {1.0F, 0.0F});
  ui::Text& hintText = AddText(hint.gameObject(), "SkipHintText", 22);
  // AddText's centred bold style is for the caption; the hint sits in the bottom right corner and
  // is aligned to that side.
  hintText.SetAlignment(ui::TextAnchor::MiddleRight);
  hintText.SetBold(false);
  skipHint = &AddGroup(hint.gameObject(), 0.0F);
  return screen;
}

}  // namespace

std::string StoryScreenBuilder::DefaultStoryFolder() { return engine::ContentFolder() + "/story"; }

std::string StoryScreenBuilder::DefaultArtFolder() { return StorySequencePlayer::DefaultArtFolder(); }

// The caller owns the returned root. No story is active in it until the controller's ShowStory
// switches a container on.
std::unique_ptr<engine::GameObject> StoryScreenBuilder::Build(const std::string& storyFolder,
                                                              const std::string& artFolder) {
  auto root = std::make_unique<engine::GameObject>(RootName);
  auto& controller = root->AddComponent<StoryController>();
  ui::CanvasGroup* skipHint = nullptr;
  // The sequences' pictures lie under the interface, so the containers come first.
  StoryController::Containers containers;
  // One index picks the slot, the name and, by the cast below, the StoryType. The three must stay
  // in the same order as the enumerators, or a container would play another story's sequence.
  engine::GameObject** slots[] = {&containers.intro, &containers.outro1, &containers.outro2};
  const char* names[] = {"Intro", "Outro1", "Outro2"};
  std::vector<StorySequencePlayer*> players;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& container = root->CreateChild(names[i]);
    // Inactive before the player is added, so the sequence does not start while the screen is
    // being built.
    container.SetActive(false);
    auto type = static_cast<StoryType>(i);
    auto& player = container.AddComponent<StorySequencePlayer>();
    player.SetStory(type, storyFolder + "/" + StorySequence::FileName(type), artFolder);
    // The controller is on the root, the parent of this container, so the captured reference lasts
    // as long as the player.
    player.SetEndSignal([&controller] { controller.EndStory(); });
    // Remembered because the interface does not exist yet; the players get it in a second pass
    // below.
    players.push_back(&player);
    *slots[i] = &container;
  }
  StorySequencePlayer::Screen screen = BuildInterface(*root, artFolder, skipHint);
  for (StorySequencePlayer* player : players) player->SetScreen(screen);
  controller.SetContainers(containers);
  // BuildInterface passes out only the group, so the text is looked up among the children of the
  // group's object.
  controller.SetSkipHint(skipHint, skipHint->gameObject().GetComponentInChildren<ui::Text>(true));
  return root;
}

// Looks on the given object only, not its children, so pass the root that Build returned. A
// missing controller is a programming error and throws instead of giving null.
StoryController& StoryScreenBuilder::Controller(engine::GameObject& root) {
  auto* controller = root.GetComponent<StoryController>();
  if (controller == nullptr) throw std::logic_error("The story screen " + root.Name() + " lacks its controller");
  return *controller;
}

}  // namespace game
