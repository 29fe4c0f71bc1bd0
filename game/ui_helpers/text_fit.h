// Finds the texts on screen whose lines run past their boxes, which a larger text size or a long
// translation can cause: for the tests and the debug panel's check.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct OverflowingText {
  std::string path;  // the object's names from its canvas down, "/" between
  std::string text;
};

// The visible texts of every canvas, laid out for the screen as drawing would, that overflow;
// `checked`, when given, counts the texts looked at.
std::vector<OverflowingText> FindOverflowingTexts(engine::Scene& scene, size_t* checked = nullptr);

}  // namespace game
