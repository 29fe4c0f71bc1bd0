// The sandbox's bar as a finger meets it: every button at least a finger wide on a phone's
// 1280 x 592 screen, all of them on the screen, none over another, on wide and narrow screens.
#include "game/sandbox/sandbox_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/sandbox/sandbox_controller.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

struct SandboxBarTest : ::testing::Test {
  // The buttons call a controller that never joins the scene: only the layout is looked at here.
  engine::GameObject holder{"Controller"};
  SandboxController& controller = holder.AddComponent<SandboxController>();
  engine::Scene scene;
  engine::GameObject* root = nullptr;

  void SetUp() override {
    auto tree = std::make_unique<engine::GameObject>("Sandbox");
    SandboxBar::Build(*tree, controller, LevelUIBuilder::DefaultArtFolder());
    root = &scene.Add(std::move(tree));
  }
  void TearDown() override { scene.Clear(); }

  void Lay(engine::Vector2Int screen) {
    for (int i = 0; i < 2; ++i) testing::RunInterfaceFrame(scene, screen);
  }

  static void Collect(const engine::GameObject& object, std::vector<std::pair<std::string, engine::Rect>>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (object.GetComponent<engine::ui::Button>() != nullptr) out.emplace_back(object.Name(), testing::BoundsOf(object));
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
  }
  std::vector<std::pair<std::string, engine::Rect>> Buttons() const {
    std::vector<std::pair<std::string, engine::Rect>> out;
    Collect(*root, out);
    return out;
  }
};

TEST_F(SandboxBarTest, EveryButtonIsAtLeastAFingerWide) {
  Lay(testing::Screen);
  // 13 tiles, back, undo, clear, theme, three slots, save and load.
  EXPECT_EQ(testing::ActiveButtons(*root), 22);
  EXPECT_TRUE(testing::SmallButtons(*root).empty()) << ::testing::PrintToString(testing::SmallButtons(*root));
}

TEST_F(SandboxBarTest, EveryButtonLiesOnTheScreenAndClearOfTheOthers) {
  for (engine::Vector2Int screen : {testing::Screen, engine::Vector2Int{2400, 1080}, engine::Vector2Int{1280, 720},
                                    engine::Vector2Int{1024, 768}, engine::Vector2Int{800, 600}}) {
    Lay(screen);
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 22U);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& [name, r] = buttons[i];
      EXPECT_TRUE(r.x >= 0.0F && r.y >= 0.0F && r.x + r.width <= static_cast<float>(screen.x) &&
                  r.y + r.height <= static_cast<float>(screen.y))
          << name << " at " << r.x << ", " << r.y << " size " << r.width;
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const engine::Rect& o = buttons[j].second;
        bool overlap = r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height;
        EXPECT_FALSE(overlap) << name << " / " << buttons[j].first;
      }
    }
  }
}

}  // namespace
}  // namespace game
