/*
 * Draws the edge of the floor: a side of a tile gets one border piece when no light or dark tile
 * lies next to it. The piece's name is put together from what lies at the two ends of that side,
 * and PlaceBorder loads it by that name. Neighbouring tiles are read on the spot, so they must be
 * in place before SetBorder runs.
 */
#include "board/Tile.h"

#include "board/Node.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

bool Tile::NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

bool Tile::TileNode(const Node* check) {
  // Accepts null, so a missing neighbour counts as open space.
  return check && check->tile &&
         (check->tile->type == TILE_TYPE::LIGHT_TILE || check->tile->type == TILE_TYPE::DARD_TILE);
}

void Tile::SetBorder() {
  SetBorderTop();
  SetBorderBottom();
  SetBorderLeft();
  SetBorderRight();
}

void Tile::PlaceBorder(const std::string& folder, const std::string& name, engine::Vec3 offset) {
  const engine::Vec3 at = gameObject()->position() + offset;
  engine::GameObject* border = engine::Instantiate(folder + name, gameObject());
  // A name with no prefab behind it leaves that side without a border.
  if (!border) return;
  border->name = name;
  border->SetPosition(at);
}

void Tile::SetBorderTop() {
  if (NoTile() || TileNode(node->TopNeighbor())) return;
  std::string name = "top_";
  // The diagonal is tested first and decides the end whatever the straight neighbour is. With a
  // tile only on the left the name is top_top_right_corner; with none around,
  // top_left_corner_right_corner.
  name += TileNode(node->TopLeftNeighbor()) ? "left_bevel_" : TileNode(node->LeftNeighbor()) ? "top_" : "left_corner_";
  name += TileNode(node->TopRightNeighbor()) ? "right_bevel" : TileNode(node->RightNeighbor()) ? "top" : "right_corner";
  PlaceBorder(Configure::TileBorderTop(), name, {0, borderPosition, 0});
}

void Tile::SetBorderBottom() {
  if (NoTile() || TileNode(node->BottomNeighbor())) return;
  std::string name = "bottom_";
  name += TileNode(node->BottomLeftNeighbor()) ? "left_bevel_"
          : TileNode(node->LeftNeighbor())     ? "bottom_"
                                               : "left_corner_";
  name += TileNode(node->BottomRightNeighbor()) ? "right_bevel"
          : TileNode(node->RightNeighbor())     ? "bottom"
                                                : "right_corner";
  PlaceBorder(Configure::TileBorderBottom(), name, {0, -borderPosition, 0});
}

void Tile::SetBorderLeft() {
  if (NoTile() || TileNode(node->LeftNeighbor())) return;
  std::string name = "left_";
  // On the vertical sides the upper end is named first: a tile only above gives
  // left_left_bottom_corner.
  name += TileNode(node->TopLeftNeighbor()) ? "top_bevel_" : TileNode(node->TopNeighbor()) ? "left_" : "top_corner_";
  name += TileNode(node->BottomLeftNeighbor()) ? "bottom_bevel"
          : TileNode(node->BottomNeighbor())   ? "left"
                                               : "bottom_corner";
  PlaceBorder(Configure::TileBorderLeft(), name, {-borderPosition, 0, 0});
}

void Tile::SetBorderRight() {
  if (NoTile() || TileNode(node->RightNeighbor())) return;
  std::string name = "right_";
  name += TileNode(node->TopRightNeighbor()) ? "top_bevel_" : TileNode(node->TopNeighbor()) ? "right_" : "top_corner_";
  name += TileNode(node->BottomRightNeighbor()) ? "bottom_bevel"
          : TileNode(node->BottomNeighbor())    ? "right"
                                                : "bottom_corner";
  PlaceBorder(Configure::TileBorderRight(), name, {borderPosition, 0, 0});
}
