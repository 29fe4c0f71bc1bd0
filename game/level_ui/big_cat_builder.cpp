// The big cat's tree: a canvas of its own above the popups, with the cat put together from the
// level cat's parts at interface size, standing on the bottom edge of the screen with its body
// cut off by it. Each face has its own swing of the arms and the tail.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level_ui/ui_big_cat.h"
#include "game/level_ui/ui_cat_picture.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using Face = CatFace::FaceType;
using AnimationData = UIBigCat::AnimationData;

// Canvas units per art pixel of the rig.
constexpr float PartScale = 2.4F;
constexpr Vector2 CatSize{300.0F, 340.0F};
// From the screen's centre line, and how far the body reaches under the bottom edge.
constexpr float SideOffset = 490.0F;
constexpr float SinkBelowEdge = 46.0F;

struct FaceMotion {
  Face face;
  float armsTime, armsMin, armsMax;
  engine::Ease armsEase;
  float tailTime, tailMin, tailMax;
  engine::Ease tailEase;
};

// Negative turns swing the left arm outwards (the right arm mirrors it): happy waves both arms out
// and up, shocked throws them up and trembles, sad lets them hang and sway.
constexpr FaceMotion Motions[] = {
    {Face::Normal, 0.6F, -25.0F, -45.0F, engine::Ease::InOutSine, 0.8F, -10.0F, 15.0F, engine::Ease::InOutSine},
    {Face::Angry, 0.18F, -70.0F, -95.0F, engine::Ease::InOutQuad, 0.15F, 30.0F, 45.0F, engine::Ease::InOutQuad},
    {Face::Shocked, 0.07F, -140.0F, -155.0F, engine::Ease::Linear, 0.08F, 40.0F, 50.0F, engine::Ease::Linear},
    {Face::Sad, 1.1F, -4.0F, -12.0F, engine::Ease::InOutSine, 1.3F, -25.0F, -15.0F, engine::Ease::InOutSine},
    {Face::Happy, 0.3F, -75.0F, -125.0F, engine::Ease::InOutSine, 0.45F, -15.0F, 30.0F, engine::Ease::InOutSine},
};

}  // namespace

std::unique_ptr<GameObject> UIBigCat::Build(const std::string& artFolder) {
  std::unique_ptr<GameObject> root = ui::NewCanvas(CanvasName, SortingOrder);
  auto& bigCat = root->AddComponent<UIBigCat>();
  ui::RectTransform& cat = ui::CreateElement(*root, "Cat");
  ui::Place(cat, {0.5F, 0.0F}, {SideOffset, -SinkBelowEdge}, CatSize, {0.5F, 0.0F});
  auto& group = cat.gameObject().AddComponent<ui::CanvasGroup>();
  group.SetAlpha(0.0F);
  Parts parts;
  parts.cat = &cat;
  parts.canvasGroup = &group;
  UICatPicture picture = UICatPicture::Add(cat.gameObject(), artFolder, PartScale);
  parts.armLeft = picture.armLeft;
  parts.armRight = picture.armRight;
  parts.tail = picture.tail;
  std::vector<AnimationData> faces;
  for (const UICatPicture::Face& face : picture.faces)
    for (const FaceMotion& motion : Motions)
      if (motion.face == face.type)
        faces.push_back({motion.face, face.object, motion.armsTime, motion.armsMin, motion.armsMax, motion.armsEase,
                         motion.tailTime, motion.tailMin, motion.tailMax, motion.tailEase});
  bigCat.SetParts(parts);
  bigCat.SetAnimationData(std::move(faces));
  return root;
}

}  // namespace game
