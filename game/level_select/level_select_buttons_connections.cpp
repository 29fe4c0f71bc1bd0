/*
 * Finds a chain of buttons by depth-first search over a plain list of roads. The two-button
 * FindPath tries each neighbour of the start, FindPathWithIgnore goes deeper from there, and
 * GetPossiblesMoves scans the whole road list for neighbours at each step. Buttons are compared by
 * pointer, and a found chain is turned into positions at the end.
 */
#include "game/level_select/level_select_buttons_connections.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level_select/level_select_button.h"

namespace game {

std::vector<LevelSelectButton*> LevelSelectButtonsConnections::GetPossiblesMoves(LevelSelectButton* start,
                                                                                 LevelSelectButton* ignore) const {
  std::vector<LevelSelectButton*> moves;
  for (const Connection& connection : _connections) {
    // Having come from A to B, the search leaves out the road back to A. With ignore null, as in
    // the first step, only a road with a missing end is skipped.
    if (connection.A == ignore || connection.B == ignore) continue;
    if (connection.A == start)
      moves.push_back(connection.B);
    else if (connection.B == start)
      moves.push_back(connection.A);
  }
  return moves;
}

bool LevelSelectButtonsConnections::FindPathWithIgnore(LevelSelectButton* start, LevelSelectButton* ignore,
                                                       LevelSelectButton* target,
                                                       std::vector<LevelSelectButton*>& list) const {
  list.push_back(start);
  if (start == target) return true;
  // A chain longer than the roads can only come from a loop in them; give up rather than
  // recurse without end.
  if (list.size() > _connections.size() + 1) {
    list.pop_back();
    return false;
  }
  for (LevelSelectButton* next : GetPossiblesMoves(start, ignore))
    if (FindPathWithIgnore(next, start, target, list)) return true;
  list.erase(std::find(list.begin(), list.end(), start));
  return false;
}

std::optional<std::vector<engine::Vector2>> LevelSelectButtonsConnections::FindPath(LevelSelectButton* start,
                                                                                    LevelSelectButton* end) const {
  if (start == nullptr || end == nullptr) return std::nullopt;
  if (start == end) return std::vector<engine::Vector2>{start->transform().Position()};
  std::vector<LevelSelectButton*> list;
  for (LevelSelectButton* first : GetPossiblesMoves(start, nullptr)) {
    list.clear();
    if (!FindPathWithIgnore(first, start, end, list)) continue;
    // The list holds the chain after start, so start's own position goes in first: with roads A-B
    // and B-C, going from A to C gives the list B, C and a path of three points.
    std::vector<engine::Vector2> path{start->transform().Position()};
    for (LevelSelectButton* button : list) path.push_back(button->transform().Position());
    return path;
  }
  return std::nullopt;
}

void LevelSelectButtonsConnections::FindPath() const {
  auto path = FindPath(_a, _b);
  engine::Log::Info("Map road trial: {}", path ? std::to_string(path->size()) + " points" : "no road");
}

}  // namespace game
