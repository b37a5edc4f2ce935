#pragma once

#include <string>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Node;

// The floor of a cell. Every cell has one; only light and dark tiles hold pieces.
class Tile : public engine::Component {
 public:
  TILE_TYPE type = TILE_TYPE::NONE;
  Node* node = nullptr;
  float borderPosition = 0.55f;  // distance from the centre at which border pieces sit

  [[nodiscard]] bool NoTile() const;
  [[nodiscard]] static bool TileNode(const Node* check);
  void SetBorder();
  void SetBorderTop();
  void SetBorderBottom();
  void SetBorderLeft();
  void SetBorderRight();

 private:
  void PlaceBorder(const std::string& folder, const std::string& name, engine::Vec3 offset);
};
