#pragma once

#include <optional>
#include <vector>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Board;
class Cage;
class Item;
class Tile;
class Waffle;

// One cell of the board and its layers. The layer fields are plain references: the scene objects
// hang under this node's object. Members are grouped by the folder that defines them.
class Node : public engine::Component {
 public:
  using Run = std::vector<Item*>;

  Board* board = nullptr;
  Tile* tile = nullptr;
  Waffle* waffle = nullptr;
  Item* item = nullptr;
  Cage* cage = nullptr;
  engine::GameObject* ovenActive = nullptr;
  int i = 0;  // row, 0 at the top
  int j = 0;  // column, 0 at the left

  // Geometry (board/)
  [[nodiscard]] int OrderOnBoard() const;
  [[nodiscard]] Node* LeftNeighbor() const;
  [[nodiscard]] Node* RightNeighbor() const;
  [[nodiscard]] Node* TopNeighbor() const;
  [[nodiscard]] Node* BottomNeighbor() const;
  [[nodiscard]] Node* TopLeftNeighbor() const;
  [[nodiscard]] Node* TopRightNeighbor() const;
  [[nodiscard]] Node* BottomLeftNeighbor() const;
  [[nodiscard]] Node* BottomRightNeighbor() const;
  [[nodiscard]] bool CanStoreItem() const;
  // Creates the piece of `type` here (random kinds drawn first); callers read `item`.
  void GenerateItem(ITEM_TYPE type);

  // Match detection (match/)
  Run& FindMoreMatches(int color, Run& countedNodes, FIND_DIRECTION direction) const;
  [[nodiscard]] std::optional<Run> FindMatches(FIND_DIRECTION direction, int matches) const;

  // Obstacles (destroy/)
  void WaffleExplode();
  void CageExplode();

  // Gravity and refill (destroy/)
  [[nodiscard]] bool CanGoThrough() const;
  [[nodiscard]] bool CanGenerateNewItem() const;
  [[nodiscard]] Node* GetSourceNode() const;
  [[nodiscard]] std::vector<engine::Vec3> GetMovePath() const;
  void GenerateRandomCookie();
  void GenerateRandomGingerbread();
  void GenerateRandomRockCandy();
  Item* InstantiateItem(ITEM_TYPE type);

  // Boosters (destroy/)
  void AddOvenBoosterActive();
  void RemoveOvenBoosterActive();

 private:
  [[nodiscard]] Node* SourceOf(std::vector<int>& memo) const;
  void AppendMovePath(std::vector<engine::Vec3>& path, std::vector<int>& memo) const;
};
