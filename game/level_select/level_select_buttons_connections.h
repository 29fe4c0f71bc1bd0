// The roads between the map's level buttons, and the search for the chain of buttons the cat
// walks along. Roads are undirected and must form a tree: the search only avoids the button it
// has just come from, so on a tree the first chain it finds is the only one.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class LevelSelectButton;

class LevelSelectButtonsConnections : public engine::Component {
 public:
  struct Connection {
    LevelSelectButton* A = nullptr;
    LevelSelectButton* B = nullptr;
  };

  void SetConnections(std::vector<Connection> connections) { _connections = std::move(connections); }
  const std::vector<Connection>& Connections() const { return _connections; }
  // The two buttons of the authoring trial below.
  void SetTrial(LevelSelectButton* a, LevelSelectButton* b) {
    _a = a;
    _b = b;
  }

  // World positions from start to end, both included; a single point when they are the same
  // button, nothing when no chain of roads joins them.
  std::optional<std::vector<engine::Vector2>> FindPath(LevelSelectButton* start, LevelSelectButton* end) const;
  // The authoring trial: searches between the two set buttons and logs what it found.
  void FindPath() const;
  // One depth-first step: appends start to list and tries each neighbour but `ignore` in turn;
  // on a dead end takes start off again and returns false.
  bool FindPathWithIgnore(LevelSelectButton* start, LevelSelectButton* ignore, LevelSelectButton* target,
                          std::vector<LevelSelectButton*>& list) const;
  // The neighbours of start in road order, skipping roads that touch `ignore`; a road listed
  // twice gives its neighbour twice.
  std::vector<LevelSelectButton*> GetPossiblesMoves(LevelSelectButton* start, LevelSelectButton* ignore) const;

 private:
  std::vector<Connection> _connections;
  LevelSelectButton* _a = nullptr;
  LevelSelectButton* _b = nullptr;
};

}  // namespace game
