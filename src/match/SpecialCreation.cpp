#include <algorithm>
#include <optional>
#include <string>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"

namespace {

[[nodiscard]] bool AnyMarked(const Board::Run& run) {
  return std::any_of(run.begin(), run.end(), [](const Item* piece) { return piece && piece->next != ITEM_TYPE::NONE; });
}

template <class List>
[[nodiscard]] bool Holds(const List& list, const Item* piece) {
  return piece && std::find(list.begin(), list.end(), piece) != list.end();
}

// The piece whose cell comes first in reading order.
[[nodiscard]] Item* TopLeftMost(const Board::Run& combine) {
  Item* first = nullptr;
  for (Item* piece : combine)
    if (piece && piece->node && (!first || piece->node->OrderOnBoard() < first->node->OrderOnBoard())) first = piece;
  return first;
}


constexpr const char* kColourNames[6] = {"blue", "green", "orange", "purple", "red", "yellow"};

// The template of colour `color`'s piece whose name ends in `suffix`; empty outside 1..6.
[[nodiscard]] std::string CookieTemplate(int color, const char* suffix) {
  if (color < 1 || color > 6) return {};
  return std::string("Prefabs/Cookies/") + kColourNames[color - 1] + suffix;
}

// The piece becomes `to` where it stands and shows the picture of `templatePath`.
void Reskin(Item& item, ITEM_TYPE to, const std::string& templatePath) {
  item.type = to;
  if (!item.spriteRenderer || templatePath.empty()) return;
  engine::GameObject* model = engine::Instantiate(templatePath);
  if (!model) return;
  if (const auto* look = model->GetComponent<engine::SpriteRenderer>()) item.spriteRenderer->sprite = look->sprite;
  engine::DestroyImmediate(model);
}

// Whether a run lies along a row (true) or a column (false), from the piece beside its first one;
// nothing when no piece of the run touches it.
[[nodiscard]] std::optional<bool> LiesAlongRow(const Board::Run& run, const Item& first) {
  for (const Item* piece : run) {
    if (!piece || !piece->node) continue;
    if (piece->node == first.node->RightNeighbor()) return true;
    if (piece->node == first.node->BottomNeighbor()) return false;
  }
  return std::nullopt;
}

}  // namespace

// Marks for one pass, all decided on the board as it stands before anything of it is destroyed,
// so the list's order (and with it the shape's orientation) does not change what is made. The
// longest shape wins: a run of five or more keeps every piece of it for its rainbow, then every
// crossing of a row and a column run gets its bomb or X, and only then do runs of four get
// breakers; a run holding a mark or a piece kept for a rainbow is left alone.
void Board::MarkSpecials(const std::vector<Run>& runs) {
  rainbowRunItems.clear();
  for (const Run& run : runs) {
    if (run.size() < 5) continue;
    SetRainbowCombine(run);
    rainbowRunItems.insert(rainbowRunItems.end(), run.begin(), run.end());
  }
  if (runs.size() >= 4) {
    const std::vector<Run> rows = GetMatches(FIND_DIRECTION::ROW, 3);
    // An X ends one scan, so scan again until a scan marks nothing: every shape gets its own.
    for (std::size_t scan = 0; scan <= runs.size() && MarkCrossings(rows); ++scan) {
    }
  }
  for (const Run& run : runs) {
    if (run.size() != 4) continue;
    if (std::any_of(run.begin(), run.end(), [this](const Item* piece) { return Holds(rainbowRunItems, piece); }))
      continue;
    SetColRowBreakerCombine(run);
  }
  rainbowRunItems.clear();
}

void Board::SetColRowBreakerCombine(const Run& combine) {
  if (AnyMarked(combine)) return;
  Item* first = TopLeftMost(combine);
  const std::optional<bool> row = first ? LiesAlongRow(combine, *first) : std::nullopt;
  if (!row) return;
  first->next = *row ? Item::GetColumnBreaker(first->type) : Item::GetRowBreaker(first->type);
}

void Board::SetRainbowCombine(const Run& combine) {
  if (AnyMarked(combine)) return;
  Item* first = TopLeftMost(combine);
  const std::optional<bool> row = first ? LiesAlongRow(combine, *first) : std::nullopt;
  if (!row) return;
  if (!*row)
    first->next = ITEM_TYPE::COOKIE_RAINBOW;
  else if (combine.size() > 2 && combine[2])
    combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
}

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<Run>& lists) { MarkCrossings(lists); }

bool Board::MarkCrossings(const std::vector<Run>& lists) {
  bool marked = false;
  for (const Run& row : lists) {
    for (Item* piece : row) {
      if (!piece || !piece->node || piece->next != ITEM_TYPE::NONE || Holds(rainbowRunItems, piece)) continue;
      const Node* node = piece->node;
      const std::optional<Run> found = node->FindMatches(FIND_DIRECTION::COLUMN, 3);
      if (!found || found->size() < 3) continue;
      const Run& col = *found;
      const Node* top = node->TopNeighbor();
      const Node* bottom = node->BottomNeighbor();
      auto inColumn = [&col](const Node* cell) { return cell && cell->item && Holds(col, cell->item); };
      auto inRow = [&row](const Node* cell) { return cell && cell->item && Holds(row, cell->item); };

      ITEM_TYPE special = Item::GetBombBreaker(piece->type);
      if (top && bottom) {
        const bool insideColumn = inColumn(top) && inColumn(bottom);
        const bool insideRow = inRow(node->LeftNeighbor()) && inRow(node->RightNeighbor());
        const bool lowerEnd = inColumn(top) && inColumn(top->TopNeighbor());
        const bool upperEnd = inColumn(bottom) && inColumn(bottom->BottomNeighbor());
        if (insideColumn || (insideRow && (lowerEnd || upperEnd))) special = Item::GetXBreaker(piece->type);
      }
      if (special == ITEM_TYPE::NONE) continue;
      piece->next = special;
      marked = true;
      if (Item::IsXBreaker(special)) return true;
    }
  }
  return marked;
}

namespace {

// What the runs through a swapped piece's cell make, from its row run and its column run alike,
// so that the shape's orientation changes nothing: the longest shape wins, as in a resolution pass.
enum class SwapShape { NOTHING, FOUR, CROSSING, FIVE_OR_MORE };

[[nodiscard]] SwapShape ShapeAt(const Node* node) {
  if (!node) return SwapShape::NOTHING;
  const auto length = [node](FIND_DIRECTION direction) {
    const std::optional<Node::Run> run = node->FindMatches(direction, 3);
    return run ? static_cast<int>(run->size()) : 0;
  };
  const int across = length(FIND_DIRECTION::ROW);
  const int down = length(FIND_DIRECTION::COLUMN);
  if (std::max(across, down) >= 5) return SwapShape::FIVE_OR_MORE;
  if (across >= 3 && down >= 3) return SwapShape::CROSSING;
  if (std::max(across, down) == 4) return SwapShape::FOUR;
  return SwapShape::NOTHING;
}

}  // namespace

void Item::SetSwapNextType() {
  Item* other = swapItem.Get();
  if (!other) return;
  // Both cells are read before either is marked. A crossing gets no mark here: the resolution's
  // crossing rule gives this very cell its bomb or X, which a line breaker would have taken.
  const SwapShape mine = ShapeAt(node);
  const SwapShape theirs = ShapeAt(other->node);
  const engine::Vec3 P = gameObject()->position() - other->gameObject()->position();
  if (mine == SwapShape::FOUR)
    next = GetColRowBreaker(type, P);
  else if (theirs == SwapShape::FOUR)
    other->next = GetColRowBreaker(other->type, P);
  else if (mine == SwapShape::FIVE_OR_MORE)
    next = ITEM_TYPE::COOKIE_RAINBOW;
  else if (theirs == SwapShape::FIVE_OR_MORE)
    other->next = ITEM_TYPE::COOKIE_RAINBOW;
}

void Item::SetRandomNextType() {
  const int draw = engine::Engine::Get().random().Range(0, 3);
  if (!IsCookie()) return;
  next = draw == 0 ? GetColumnBreaker(type) : draw == 1 ? GetRowBreaker(type) : GetBombBreaker(type);
}

// The colour is taken as well, so a caller that forgets it never leaves type and colour at odds.
void Item::ChangeSpriteAndType(int itemColor) {
  if (itemColor < 1 || itemColor > 6) return;
  color = itemColor;
  Reskin(*this, CookieOfColor(itemColor), CookieTemplate(itemColor, ""));
}

void Item::ChangeToRainbow() {
  Reskin(*this, ITEM_TYPE::COOKIE_RAINBOW, Configure::CookieRainbow());
  color = 0;
}

void Item::ChangeToBombBreaker() {
  if (IsCookie()) Reskin(*this, GetBombBreaker(type), CookieTemplate(color, "_bomb_breaker"));
}

void Item::ChangeToXBreaker() {
  if (IsCookie()) Reskin(*this, GetXBreaker(type), CookieTemplate(color, "_x_breaker"));
}

void Item::ChangeToColRowBreaker() {
  if (!IsCookie()) return;
  if (engine::Engine::Get().random().Range(0, 2) == 1)
    Reskin(*this, GetRowBreaker(type), CookieTemplate(color, "_row_breaker"));
  else
    Reskin(*this, GetColumnBreaker(type), CookieTemplate(color, "_column_breaker"));
}

void Item::ChangeToBig() {
  if (changing) return;
  changing = true;
  if (spriteRenderer) spriteRenderer->sortingLayerName = "Effect";
  engine::Tweens::ScaleTo(gameObject(), engine::Vec3(2.5f, 2.5f, 0),
                          {.time = Configure::instance->changingTime,
                           .ease = engine::Ease::LINEAR,
                           .onComplete = [this] { CompleteChangeToBig(); }});
}

void Item::CompleteChangeToBig() {
  Destroy(false);
  board->FindMatches();
}
