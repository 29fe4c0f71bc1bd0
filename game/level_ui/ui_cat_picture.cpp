/*
 * Turns the cat's rig description into child images of a parent and hands back pointers to the
 * limbs and faces. The rig is loaded on first use and shared by Add and ArtHeight. Add follows the
 * drawing order, looks up each part by name and shifts all heights so that the body's bottom lies
 * at zero.
 */
#include "game/level_ui/ui_cat_picture.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level/objects/cat_rig.h"
#include "game/level_ui/ui_elements.h"

namespace game {
namespace {

struct NamedFace {
  const char* part;
  CatFace::FaceType type;
};
// These names must match the rig's part names; a face part not listed here is still drawn, but
// stays visible and is not returned in faces.
constexpr NamedFace Faces[] = {{"cat_face_normal", CatFace::FaceType::Normal},
                               {"cat_face_angry", CatFace::FaceType::Angry},
                               {"cat_face_shocked", CatFace::FaceType::Shocked},
                               {"cat_face_sad", CatFace::FaceType::Sad},
                               {"cat_face_happy", CatFace::FaceType::Happy}};

const CatRig& Rig() {
  // Loaded once for the whole run, so a failure is logged once and the empty rig is kept. The
  // static lifetime also keeps the pointers from Find valid.
  static const CatRig rig = [] {
    try {
      return CatRig::Load(CatRig::DefaultPath());
    } catch (const std::exception& ex) {
      // Without its layout the cat is left out; the screen goes on without it.
      engine::Log::Error("{}", ex.what());
      return CatRig{};
    }
  }();
  return rig;
}

// The offset marks the joint, and the pivot is the joint's height as a fraction of the part.
// Offset 100, pivot 0.25 and height 80 give a bottom of 80 and a top of 160.
float PartBottom(const CatRig::Part& part) { return part.offset.y - part.pivot.y * static_cast<float>(part.size.y); }
float PartTop(const CatRig::Part& part) { return PartBottom(part) + static_cast<float>(part.size.y); }

const CatRig::Part* Find(const CatRig& rig, const std::string& name) {
  for (const CatRig::Part& part : rig.parts)
    if (part.name == name) return &part;
  return nullptr;
}

}  // namespace

// Gives 0 when the body or the head is missing, so check it before dividing by it.
float UICatPicture::ArtHeight() {
  const CatRig::Part* body = Find(Rig(), "cat_body");
  const CatRig::Part* head = Find(Rig(), "cat_head");
  return body != nullptr && head != nullptr ? PartTop(*head) - PartBottom(*body) : 0.0F;
}

UICatPicture UICatPicture::Add(engine::GameObject& parent, const std::string& artFolder, float scale) {
  const CatRig& rig = Rig();
  UICatPicture cat;
  const CatRig::Part* body = Find(rig, "cat_body");
  float bottom = body != nullptr ? PartBottom(*body) : 0.0F;
  // Children draw in order, so the parts are added in the rig's drawing order.
  for (const std::string& name : rig.drawOrder) {
    const CatRig::Part* part = Find(rig, name);
    // A name in the drawing order that has no part is skipped, and the rest of the cat is still
    // built.
    if (part == nullptr) continue;
    namespace ui = engine::ui;
    ui::Image& image = ui_elements::AddPicture(parent, part->name, ui_elements::LoadArt(artFolder, part->name));
    // AddPicture turned this on; here the rig's size must be filled exactly, or the joints would
    // no longer meet the art.
    image.SetPreserveAspect(false);
    engine::Vector2 size{static_cast<float>(part->size.x) * scale, static_cast<float>(part->size.y) * scale};
    // With a bottom of 80, an offset of 100 and scale 0.5 the joint sits at y 10. A part 80 high
    // becomes 40, a quarter of it below the joint, so it ends at 0.
    engine::Vector2 at{part->offset.x * scale, (part->offset.y - bottom) * scale};
    ui::Place(image.rectTransform(), {0.5F, 0.0F}, at, size, part->pivot);
    engine::Transform* transform = &image.gameObject().transform();
    if (name == "cat_arm_left") cat.armLeft = transform;
    if (name == "cat_arm_right") cat.armRight = transform;
    if (name == "cat_tail") cat.tail = transform;
    for (const NamedFace& face : Faces) {
      if (name != face.part) continue;
      cat.faces.push_back({face.type, &image.gameObject()});
      image.gameObject().SetActive(face.type == CatFace::FaceType::Normal);
    }
  }
  return cat;
}

}  // namespace game
