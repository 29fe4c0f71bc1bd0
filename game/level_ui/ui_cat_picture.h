// The level's cat put together from its parts as interface pictures, for the screens that show a
// cat of their own (the big cat, the rating prompt's cat). The parts are laid out as
// content/art/cat_rig.json says, each turning about its joint.
#pragma once

#include <string>
#include <vector>

#include "game/level/objects/cat_face.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct UICatPicture {
  struct Face {
    CatFace::FaceType type;
    engine::GameObject* object;
  };
  engine::Transform* armLeft = nullptr;
  engine::Transform* armRight = nullptr;
  engine::Transform* tail = nullptr;
  std::vector<Face> faces;

  // The cat's parts as children of parent, its body's bottom centred on parent's bottom edge,
  // `scale` canvas units per art pixel. Every face but Normal starts hidden. A broken rig file is
  // logged with its name and gives no parts; a missing picture leaves its part blank.
  static UICatPicture Add(engine::GameObject& parent, const std::string& artFolder, float scale);
  // The height of the assembled cat in art pixels, from the body's bottom to the head's top.
  static float ArtHeight();
};

}  // namespace game
