// Free play's bar under the left-handed layout: every button of the bar, the tiles along the
// bottom and the corner groups alike, takes the mirror of its place, where a tap hits it and the
// old place no longer does; the slots' golden rims go with their slots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/level_ui/level_ui_builder.h"
#include "game/sandbox/sandbox_bar.h"
#include "game/sandbox/sandbox_controller.h"
#include "game/ui_helpers/accessibility_settings.h"
#include "tests/game/level_ui/level_ui_test_support.h"

namespace game {
namespace {

void CollectButtons(engine::GameObject& object, std::map<std::string, const engine::GameObject*>& buttons) {
  if (object.GetComponent<engine::ui::Button>() != nullptr) buttons[object.Name()] = &object;
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectButtons(object.Child(i), buttons);
}

struct SandboxBarLeftHandedTest : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sandcat_sandbox_left_" + std::to_string(::getpid()));
  std::unique_ptr<engine::Settings> settings;
  engine::Container container;
  engine::Scene scene;
  // The bar only keeps the controller for its buttons' presses, so it is never woken here.
  engine::GameObject controllerHolder{"Controller"};
  engine::GameObject* root = nullptr;

  void SetUp() override {
    std::filesystem::remove_all(folder);
    settings = std::make_unique<engine::Settings>(folder.string());
    container.BindInstance(*settings);
    auto& controller = controllerHolder.AddComponent<SandboxController>();
    auto tree = std::make_unique<engine::GameObject>("Sandbox");
    SandboxBar::Build(*tree, controller, LevelUIBuilder::DefaultArtFolder());
    root = &container.Instantiate(std::move(tree), scene);
    Frame();
  }
  void TearDown() override {
    scene.Clear();
    std::filesystem::remove_all(folder);
  }

  void Frame() { testing::RunInterfaceFrame(scene, testing::Screen); }
  std::map<std::string, const engine::GameObject*> Buttons() const {
    std::map<std::string, const engine::GameObject*> buttons;
    CollectButtons(*root, buttons);
    return buttons;
  }
  const engine::GameObject* ButtonAt(engine::Vector2 position) {
    std::vector<engine::ui::RaycastResult> hits = engine::ui::UISystem::RaycastAll(scene, position);
    if (hits.empty()) return nullptr;
    for (const engine::GameObject* o = hits.front().gameObject; o != nullptr; o = o->Parent())
      if (o->GetComponent<engine::ui::Button>() != nullptr) return o;
    return nullptr;
  }
  static const engine::GameObject* Named(const engine::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
      if (const engine::GameObject* found = Named(object.Child(i), name)) return found;
    return nullptr;
  }
  static engine::Vector2 Centre(const engine::GameObject& object) { return testing::BoundsOf(object).Center(); }
};

TEST_F(SandboxBarLeftHandedTest, EveryButtonTakesItsMirroredPlaceWhereATapHitsItAndItsOldPlaceNoLonger) {
  std::map<std::string, const engine::GameObject*> buttons = Buttons();
  ASSERT_GE(buttons.size(), 17U) << "ten tiles, four buttons on the left, three slots, save and load";
  std::map<std::string, engine::Vector2> before;
  for (const auto& [name, button] : buttons) before[name] = Centre(*button);

  AccessibilitySettings(*settings).SetLeftHanded(true);
  Frame();
  // The slots mirror as one block, so they still read 1, 2, 3: slot n takes the mirror of the place
  // that slot 4 - n had.
  auto placeMirrored = [](const std::string& name) {
    if (name.rfind("Sandbox Slot ", 0) != 0) return name;
    return "Sandbox Slot " + std::to_string(4 - std::stoi(name.substr(13)));
  };
  for (const auto& [name, button] : buttons) {
    SCOPED_TRACE(name);
    engine::Vector2 old = before[placeMirrored(name)];
    engine::Vector2 mirrored{static_cast<float>(testing::Screen.x) - old.x, old.y};
    engine::Vector2 now = Centre(*button);
    EXPECT_NEAR(now.x, mirrored.x, 0.5F);
    EXPECT_NEAR(now.y, mirrored.y, 0.5F);
    EXPECT_EQ(ButtonAt(now), button) << "a tap at the mirrored place";
    // A button near the middle of the row still covers its old centre once mirrored.
    if (std::abs(mirrored.x - before[name].x) > testing::BoundsOf(*button).width * 0.5F) {
      EXPECT_NE(ButtonAt(before[name]), button) << "a tap at the old place";
    }
  }
  EXPECT_LT(Centre(*buttons["Sandbox Cat"]).x, Centre(*buttons["Sandbox Sand"]).x) << "the row runs the other way";
  EXPECT_LT(Centre(*buttons["Sandbox Slot 1"]).x, Centre(*buttons["Sandbox Slot 3"]).x) << "the slots read 1, 2, 3";
  const engine::GameObject* rim = Named(*root, "Slot 1 Selection");
  ASSERT_NE(rim, nullptr);
  EXPECT_NEAR(Centre(*rim).x, Centre(*buttons["Sandbox Slot 1"]).x, 0.5F) << "the slot's rim goes with it";

  AccessibilitySettings(*settings).SetLeftHanded(false);
  Frame();
  for (const auto& [name, button] : buttons) EXPECT_NEAR(Centre(*button).x, before[name].x, 0.01F) << name;
}

}  // namespace
}  // namespace game
