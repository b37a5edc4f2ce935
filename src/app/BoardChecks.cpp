#include "app/BoardChecks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/Popup.h"

namespace {

[[nodiscard]] std::string CellName(const Node& node) {
  return "(" + std::to_string(node.i) + ", " + std::to_string(node.j) + ")";
}

// Whether the win or the lose popup is on show, in one walk of the scenes for both: the bot asks
// every frame while a level's end plays.
[[nodiscard]] bool ShowsResult(const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const std::string_view name = object.name;  // compared by length first
  if (name == std::string_view("WinPopup(Clone)") || name == std::string_view("LosePopup(Clone)")) {
    const Popup* popup = object.GetComponent<Popup>();
    if (popup && !popup->closing() && !object.pendingDestroy()) return true;
  }
  for (int k = 0; k < object.childCount(); ++k)
    if (ShowsResult(*object.GetChild(k))) return true;
  return false;
}

[[nodiscard]] bool ResultPopupOpen(engine::Engine& engine) {
  // Nearly always no popup of either name lives at all, and the walk is only for when one does.
  const auto named = [](const Popup* popup) {
    const engine::GameObject* object = popup->gameObject();
    return object && (object->name == "WinPopup(Clone)" || object->name == "LosePopup(Clone)");
  };
  if (std::none_of(Popup::Live().begin(), Popup::Live().end(), named)) return false;
  for (const engine::Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (const auto& root : scene->roots())
      if (ShowsResult(*root)) return true;
  return false;
}

}  // namespace

bool IsQuiescent(const engine::Engine& engine) {
  return !std::isfinite(engine.TimeToNextEvent()) &&
         !const_cast<engine::Engine&>(engine).scheduler().HasFrameWaiters();
}

bool IsBoardSettled(const Board& board, const engine::Engine& engine) {
  if (board.IsIdle()) return true;
  if (board.state != GAME_STATE::OPENING_POPUP || !board.IsQuiet()) return false;
  // Once the level's result is on show the board is done; the popup's own show (its stars, its
  // buttons) is no part of the level.
  return IsQuiescent(engine) || ResultPopupOpen(const_cast<engine::Engine&>(engine));
}

std::string BrokenInvariant(const Board& board) {
  if (board.destroyingItems != 0) return "destroyingItems is " + std::to_string(board.destroyingItems) + ", not 0";
  if (board.droppingItems != 0) return "droppingItems is " + std::to_string(board.droppingItems) + ", not 0";
  if (board.flyingItems != 0) return "flyingItems is " + std::to_string(board.flyingItems) + ", not 0";
  if (board.matching != 0) return "matching is " + std::to_string(board.matching) + ", not 0";
  if (board.lockSwap) return "lockSwap is still up";

  Board& writable = const_cast<Board&>(board);
  for (const Node* node : board.nodes) {
    const Item* item = node->item;
    if (!item) {
      if (node->CanGenerateNewItem()) return "cell " + CellName(*node) + " was left empty though it can be refilled";
      continue;
    }
    if (item->node != node) {
      // A piece can name only one cell, so a piece in two cells fails here at one of them; the
      // cell it names, when that one holds it too and came earlier, says which fault this is
      // without a list of the pieces seen (the bot checks every move).
      const Node* named = item->node;
      if (named && named->item == item && (named->i < node->i || (named->i == node->i && named->j < node->j)))
        return "a piece stands in two cells, one of them " + CellName(*node);
      return "the piece of cell " + CellName(*node) + " names another cell";
    }
    if (!item->Alive() || item->gameObject()->pendingDestroy())
      return "cell " + CellName(*node) + " holds a piece that is being removed";
    const engine::Vec3 at = item->gameObject()->localPosition;
    const engine::Vec3 home = writable.NodeLocalPosition(node->i, node->j);
    if (item->dropping || std::fabs(at.x - home.x) > 1e-3f || std::fabs(at.y - home.y) > 1e-3f)
      return "the piece of cell " + CellName(*node) + " is left in mid-air";
    // Nearly every cell has a piece below it, so that is looked at before whether this one moves.
    const Node* below = node->BottomNeighbor();
    if (below && !below->item && below->CanGoThrough() && item->Movable()) {
      for (; below && below->CanGoThrough() && !below->item; below = below->BottomNeighbor())
        if (below->CanStoreItem()) return "the piece of cell " + CellName(*node) + " hangs over an empty cell";
    }
  }
  return {};
}
