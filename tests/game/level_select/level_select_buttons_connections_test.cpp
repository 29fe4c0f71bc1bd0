#include "game/level_select/level_select_buttons_connections.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "game/level_select/level_select_button.h"

namespace game {
namespace {

using engine::Vector2;

// Buttons 0 .. 6 at x = their number, joined as a tree:
//
//        0 - 1 - 2 - 3
//            |
//            4 - 5          6 (no road)
struct ConnectionsTest : ::testing::Test {
  engine::GameObject root{"Map"};
  std::vector<LevelSelectButton*> b;
  LevelSelectButtonsConnections* connections = nullptr;

  void SetUp() override {
    for (int i = 0; i < 7; ++i) {
      engine::GameObject& object = root.CreateChild("Level " + std::to_string(i));
      object.transform().SetLocalPosition({static_cast<float>(i), i >= 4 ? -1.0F : 0.0F});
      b.push_back(&object.AddComponent<LevelSelectButton>());
    }
    connections = &root.AddComponent<LevelSelectButtonsConnections>();
    connections->SetConnections({{b[0], b[1]}, {b[1], b[2]}, {b[2], b[3]}, {b[4], b[1]}, {b[4], b[5]}});
  }

  std::vector<Vector2> Places(std::vector<int> ids) const {
    std::vector<Vector2> places;
    for (int id : ids) places.push_back(b[static_cast<size_t>(id)]->transform().Position());
    return places;
  }
};

TEST_F(ConnectionsTest, NeighboursComeInRoadOrderAvoidingTheIgnoredButton) {
  using Buttons = std::vector<LevelSelectButton*>;
  EXPECT_EQ(connections->GetPossiblesMoves(b[1], nullptr), (Buttons{b[0], b[2], b[4]}));
  // A road that touches the ignored button is skipped, whichever end it is.
  EXPECT_EQ(connections->GetPossiblesMoves(b[1], b[0]), (Buttons{b[2], b[4]}));
  EXPECT_EQ(connections->GetPossiblesMoves(b[4], b[1]), (Buttons{b[5]}));
  EXPECT_EQ(connections->GetPossiblesMoves(b[6], nullptr), Buttons{});
  // A road listed twice gives its neighbour twice.
  connections->SetConnections({{b[0], b[1]}, {b[1], b[0]}});
  EXPECT_EQ(connections->GetPossiblesMoves(b[0], nullptr), (Buttons{b[1], b[1]}));
}

TEST_F(ConnectionsTest, PathsRunAlongTheTreeFromStartToEnd) {
  struct Case {
    int from, to;
    std::vector<int> through;
  };
  for (const Case& c : std::vector<Case>{
           {0, 3, {0, 1, 2, 3}}, {3, 0, {3, 2, 1, 0}}, {5, 3, {5, 4, 1, 2, 3}}, {2, 5, {2, 1, 4, 5}}, {1, 4, {1, 4}}}) {
    auto path = connections->FindPath(b[static_cast<size_t>(c.from)], b[static_cast<size_t>(c.to)]);
    ASSERT_TRUE(path.has_value()) << c.from << " to " << c.to;
    EXPECT_EQ(*path, Places(c.through)) << c.from << " to " << c.to;
  }
}

TEST_F(ConnectionsTest, StartingAtTheEndGivesOnePoint) {
  auto path = connections->FindPath(b[2], b[2]);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, Places({2}));
  // Even a button without roads reaches itself.
  EXPECT_EQ(connections->FindPath(b[6], b[6]), Places({6}));
}

TEST_F(ConnectionsTest, AButtonNoRoadReachesGivesNothing) {
  EXPECT_FALSE(connections->FindPath(b[0], b[6]).has_value());
  EXPECT_FALSE(connections->FindPath(b[6], b[0]).has_value());
  EXPECT_FALSE(connections->FindPath(nullptr, b[0]).has_value());
}

TEST_F(ConnectionsTest, TheFirstBranchInRoadOrderWins) {
  // Two roads from 0 to 3 (a loop the map's file would refuse): the search takes the one listed first.
  connections->SetConnections({{b[0], b[4]}, {b[4], b[3]}, {b[0], b[1]}, {b[1], b[3]}});
  EXPECT_EQ(connections->FindPath(b[0], b[3]), Places({0, 4, 3}));
  connections->SetConnections({{b[0], b[1]}, {b[1], b[3]}, {b[0], b[4]}, {b[4], b[3]}});
  EXPECT_EQ(connections->FindPath(b[0], b[3]), Places({0, 1, 3}));
}

TEST_F(ConnectionsTest, ADeadEndIsTakenOffTheListAgain) {
  std::vector<LevelSelectButton*> list;
  // From 1 towards 3 with 0 behind: the branch to 4 and 5 is tried after 2 has already led there.
  EXPECT_TRUE(connections->FindPathWithIgnore(b[1], b[0], b[3], list));
  EXPECT_EQ(list, (std::vector<LevelSelectButton*>{b[1], b[2], b[3]}));
  list.clear();
  EXPECT_FALSE(connections->FindPathWithIgnore(b[4], b[1], b[3], list));
  EXPECT_TRUE(list.empty());
}

TEST_F(ConnectionsTest, ALoopInTheRoadsEndsTheSearchInsteadOfRecursingForever) {
  connections->SetConnections({{b[0], b[1]}, {b[1], b[2]}, {b[2], b[0]}});
  EXPECT_FALSE(connections->FindPath(b[0], b[6]).has_value());
}

}  // namespace
}  // namespace game
