/*
 * Answers two questions about a piece from its cell: whether it can be moved, and which type the
 * level's item layer lists there.
 */
#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "content/Item.h"
#include "content/LevelLoader.h"

bool Item::Movable() const {
  if (!MovableType(type)) return false;
  return !(node && node->cage && node->cage->type == CAGE_TYPE::CAGE_1);
}

ITEM_TYPE Item::OriginCookieType() const {
  if (!node || !LevelLoader::instance) return ITEM_TYPE::NONE;
  const std::vector<ITEM_TYPE>& layer = LevelLoader::instance->itemLayerData;
  const int order = LevelLoader::instance->NodeOrder(node->i, node->j);
  // An order outside the layer gives NONE instead of a read past its end.
  return order >= 0 && order < static_cast<int>(layer.size()) ? layer[order] : ITEM_TYPE::NONE;
}
