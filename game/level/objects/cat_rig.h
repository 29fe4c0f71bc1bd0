// Puts the cat together from its parts (body, head, five faces, two arms, a tail) as laid out in
// content/art/cat_rig.json: each part a child sprite whose pivot sits on its joint, so arms and
// tail turn about the shoulder and the root.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class CatRig {
 public:
  struct Part {
    std::string name;
    std::string face;  // empty for parts that are not faces
    engine::Vector2Int size;
    engine::Vector2 pivot;   // fraction of the size, from the bottom-left
    engine::Vector2 offset;  // art pixels from the body's centre, y up
  };

  float pixelsPerUnit = 175.0F;
  std::vector<Part> parts;
  std::vector<std::string> drawOrder;

  // Throws std::runtime_error naming the file and the field.
  static CatRig Load(const std::string& path);
  static std::string DefaultPath();

  // Adds the parts as children of root, faces all hidden but "Normal". Missing pictures are
  // logged with their file name and leave that part blank.
  static void Build(engine::GameObject& root);
  void BuildOn(engine::GameObject& root, const std::string& artFolder) const;
  // The box that fits the assembled cat, and where its centre sits from the body's centre.
  static engine::Vector2 BodySize() { return {0.5F, 0.78F}; }
  static engine::Vector2 BodyCenterOffset() { return {0.0F, 0.2F}; }
};

}  // namespace game
