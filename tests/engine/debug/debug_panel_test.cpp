// The debug panel's list of actions, F1, and its drawing over the frame's picture.
#include "engine/debug/debug_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/platform/graphics.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A container with a fixed list of named actions. Running one appends its name to the shared list,
// which must outlive the page.
class Page : public DebugOptionContainer {
 public:
  Page(std::vector<std::pair<std::string, std::string>> actions, std::vector<std::string>& ran)
      : _actions(std::move(actions)), _ran(ran) {}
  std::vector<DebugAction> Actions() override {
    std::vector<DebugAction> out;
    // The name is copied into the action because the list is built anew on each call and the
    // actions may be invoked long after this loop has ended.
    for (const auto& [name, category] : _actions)
      out.push_back({name, category, [this, name = name] { _ran.push_back(name); }});
    return out;
  }

 private:
  std::vector<std::pair<std::string, std::string>> _actions;
  std::vector<std::string>& _ran;
};

// Reduces the panel's categories to plain names in their listed order, since the callbacks
// themselves can't be compared.
std::vector<std::pair<std::string, std::vector<std::string>>> Names(const DebugPanel& panel) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const auto& [category, actions] : panel.Categories()) {
    std::vector<std::string> names;
    for (const DebugAction& action : actions) names.push_back(action.Name);
    out.emplace_back(category, names);
  }
  return out;
}

TEST(DebugPanelTest, ActionsAreListedByCategoryInOrderAndOnlyWhileTheirContainerIsRegistered) {
  std::vector<std::string> ran;
  Page game({{"Unlock", "Game"}, {"Wipe", "Data"}, {"Finish", "Game"}}, ran);
  Page more({{"Language", "Language"}, {"Again", "Data"}}, ran);
  DebugPanel panel;
  panel.RegisterOptionContainer(game);
  panel.RegisterOptionContainer(more);
  // A second registration of the same container must not list its actions twice.
  panel.RegisterOptionContainer(game);
  // Categories appear in the order they are first met, and actions of both containers merge: Data
  // holds Wipe from the first page and Again from the second.
  EXPECT_THAT(Names(panel), ElementsAre(Pair("Game", ElementsAre("Unlock", "Finish")),
                                        Pair("Data", ElementsAre("Wipe", "Again")),
                                        Pair("Language", ElementsAre("Language"))));
  EXPECT_TRUE(panel.Invoke("Again"));
  EXPECT_FALSE(panel.Invoke("Nothing"));
  panel.UnregisterOptionContainer(more);
  // The action went with its container, so the earlier run remains the only entry in ran.
  EXPECT_FALSE(panel.Invoke("Again"));
  EXPECT_THAT(ran, ElementsAre("Again"));
}

TEST(DebugPanelTest, F1OpensAndClosesThePanelAndIsUsedUp) {
  DebugPanel panel;
  std::vector<bool> changes;
  panel.EnabledChanged.Add([&](bool enabled) { changes.push_back(enabled); });
  Keys keys;
  keys.Process({{Key::F1, true}});
  panel.HandleInput(keys);
  EXPECT_TRUE(panel.Enabled());
  // The panel has consumed the press, so code that reads the keys later in the frame doesn't react
  // to it too.
  EXPECT_FALSE(keys.GetKeyDown(Key::F1));
  // A release has to come in between, or the next event would not count as a new press.
  keys.Process({{Key::F1, false}});
  panel.HandleInput(keys);
  EXPECT_TRUE(panel.Enabled()) << "held or released, not pressed again";
  keys.Process({{Key::F1, true}});
  panel.HandleInput(keys);
  EXPECT_FALSE(panel.Enabled());
  EXPECT_THAT(changes, ElementsAre(true, false));
}

// Pixels that differ from the background in the bottom-left corner, where the panel opens.
int MarkedPixels(Platform& platform) {
  Image picture = platform.graphics().ReadPixels();
  int marked = 0;
  // Looks at a block 240 pixels wide and 200 high, so the picture must be at least that large. The
  // platform in the test below is 640 by 360.
  for (int y = picture.Height() - 200; y < picture.Height(); ++y)
    for (int x = 0; x < 240; ++x) {
      Color32 c = picture.Pixels()[static_cast<size_t>(y * picture.Width() + x)];
      // The background is cleared to black, and the threshold of 30 ignores very dark pixels.
      if (c.r > 30 || c.g > 30 || c.b > 30) ++marked;
    }
  return marked;
}

TEST(DebugPanelTest, ItIsDrawnOverThePictureFromItsFirstFrameAndNotWhileClosed) {
  Platform platform({true, 640, 360, "test"});
  std::vector<std::string> ran;
  Page page({{"Unlock", "Game"}}, ran);
  DebugPanel panel;
  panel.RegisterOptionContainer(page);

  // Cleared before each drawing, so the marked pixels can only come from the panel.
  platform.graphics().Clear(Color::Black());
  panel.Draw(platform, 1.0F / 30.0F);
  EXPECT_EQ(MarkedPixels(platform), 0) << "closed: nothing drawn";

  panel.SetEnabled(true);
  platform.graphics().Clear(Color::Black());
  // A single draw after opening has to be enough: the window may not need a warm-up frame before
  // it shows.
  panel.Draw(platform, 1.0F / 30.0F);
  // 2000 of the 48000 pixels looked at, about 4 percent, is enough to prove a window without
  // fixing its exact size or style.
  EXPECT_GT(MarkedPixels(platform), 2000) << "the window with its button";
  EXPECT_TRUE(ran.empty()) << "drawing presses nothing";
}

}  // namespace
}  // namespace engine
