#pragma once

#include <vector>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Board;
class Node;
namespace engine {
class Routine;
class SpriteRenderer;
}  // namespace engine

// One piece on the board. Its fields are public: the rules of several folders read and write
// them. Member functions are defined in the folder of the subsystem that owns each rule.
class Item : public engine::Component {
 public:
  // Piece vocabulary (content/)
  Board* board = nullptr;
  Node* node = nullptr;  // none while the piece is not attached to a cell
  int color = 0;         // 1..6 for the cookie colours, 1..20 for collectibles, 0 for none
  ITEM_TYPE type = ITEM_TYPE::NONE;
  ITEM_TYPE next = ITEM_TYPE::NONE;  // what replaces this piece when it is destroyed
  BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
  bool drag = false;
  bool nextSound = true;
  bool destroying = false;
  bool dropping = false;
  bool changing = false;
  engine::Vec3 mousePostion;
  engine::Vec3 deltaPosition;
  engine::Vec3 swapDirection;
  Node* neighborNode = nullptr;
  engine::Ref<Item> swapItem;
  std::vector<engine::Vec3> dropPath;

  [[nodiscard]] bool IsCookie() const { return IsCookie(type); }
  [[nodiscard]] bool IsCollectible() const { return IsCollectible(type); }
  [[nodiscard]] bool IsGingerbread() const { return IsGingerbread(type); }
  [[nodiscard]] bool IsMarshmallow() const { return IsMarshmallow(type); }
  [[nodiscard]] bool IsChocolate() const { return IsChocolate(type); }
  [[nodiscard]] bool IsRockCandy() const { return IsRockCandy(type); }
  [[nodiscard]] bool Destroyable() const { return Destroyable(type); }
  [[nodiscard]] bool Matchable() const { return Matchable(type); }
  // Chocolate and rock candy never move; anything else is held only by a cage on its cell.
  [[nodiscard]] bool Movable() const;
  // The piece the level file authored for this piece's cell (COOKIE_RAMDOM for a random one).
  [[nodiscard]] ITEM_TYPE OriginCookieType() const;

  // The same tests on a type, for code that holds a type rather than a piece.
  [[nodiscard]] static bool IsCookie(ITEM_TYPE check);
  [[nodiscard]] static bool IsCollectible(ITEM_TYPE check);
  [[nodiscard]] static bool IsGingerbread(ITEM_TYPE check);
  [[nodiscard]] static bool IsMarshmallow(ITEM_TYPE check);
  [[nodiscard]] static bool IsChocolate(ITEM_TYPE check);
  [[nodiscard]] static bool IsRockCandy(ITEM_TYPE check);
  [[nodiscard]] static bool Destroyable(ITEM_TYPE check);
  [[nodiscard]] static bool Matchable(ITEM_TYPE check);
  [[nodiscard]] static bool MovableType(ITEM_TYPE check);

  [[nodiscard]] static bool IsColumnBreaker(ITEM_TYPE check);
  [[nodiscard]] static bool IsRowBreaker(ITEM_TYPE check);
  [[nodiscard]] static bool IsBombBreaker(ITEM_TYPE check);
  [[nodiscard]] static bool IsXBreaker(ITEM_TYPE check);
  [[nodiscard]] static bool IsBreaker(ITEM_TYPE check);

  // Same colour, other kind; NONE unless `check` belongs to a cookie family (3..26, 48..53).
  [[nodiscard]] static ITEM_TYPE GetCookie(ITEM_TYPE check);
  [[nodiscard]] static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
  [[nodiscard]] static ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
  [[nodiscard]] static ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
  [[nodiscard]] static ITEM_TYPE GetXBreaker(ITEM_TYPE check);
  // Row breaker for a horizontal swap, column breaker for a vertical one or a tie.
  [[nodiscard]] static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, engine::Vec3 direction);

  // The colour a new piece of this type gets.
  [[nodiscard]] static int ColorOf(ITEM_TYPE check);
  // COOKIE_c, GINGERBREAD_c, ROCK_CANDY_c for colour c in 1..6; NONE otherwise.
  [[nodiscard]] static ITEM_TYPE CookieOfColor(int color);
  [[nodiscard]] static ITEM_TYPE GingerbreadOfColor(int color);
  [[nodiscard]] static ITEM_TYPE RockCandyOfColor(int color);

  // Placement on the board (board/)
  engine::SpriteRenderer* spriteRenderer = nullptr;  // the piece's picture, set by the factory

  // Swap gesture (match/)
  // Once a frame while the board keeps stepping this piece (Board::KeepStepping).
  void FrameStep();
  [[nodiscard]] engine::Vec3 GetMousePosition() const;
  void SwapDirection(engine::Vec3 delta);
  [[nodiscard]] bool CheckHelpSwapable(SWAP_DIRECTION direction) const;
  void Swap(bool forced);
  void OnStartSwap();
  void OnCompleteSwap(bool forced);
  void SwapItem();
  void SwapItemBack();
  void OnStartSwapBack();
  void OnCompleteSwapBack();
  void Reset();

  // Special-piece creation (match/)
  // Marks what the swapped pair's runs make, from every run through either cell.
  void SetSwapNextType();
  void SetRandomNextType();
  // Re-skins on the spot: the new kind and its picture, the same colour (the rainbow has none).
  void ChangeSpriteAndType(int itemColor);
  void ChangeToRainbow();
  void ChangeToBombBreaker();
  void ChangeToXBreaker();
  void ChangeToColRowBreaker();
  // Grows once over the changing time, then goes off and hands the board to match resolution.
  void ChangeToBig();
  void CompleteChangeToBig();

  // Pair combinations (match/)
  // A rainbow with a plain cookie, a breaker or another rainbow, or two breakers: the exchange
  // counts as a move without lining up a run.
  [[nodiscard]] static bool IsSpecialPair(const Item& dragged, const Item& other);
  [[nodiscard]] static bool IsSpecialPair(ITEM_TYPE dragged, ITEM_TYPE other);
  void RainbowDestroy(Item* thisItem, Item* otherItem);
  void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  void DestroyItemsSameColor(int color);
  void ChangeItemsType(int color, ITEM_TYPE changeToType);
  // What the targets count this piece as when a pair has re-typed it; NONE: its own type.
  ITEM_TYPE collectAs = ITEM_TYPE::NONE;

  // Hints (match/)
  // A colour of the level other than `except` and the colours above, left and right of it.
  void GenerateColor(int except);

  // Destruction and explosions (destroy/)
  void Destroy(bool forced);
  void OnStartDestroy();
  void OnCompleteDestroy();
  engine::Routine ResetDestroying();
  void CookieExplosion();
  void GingerbreadExplosion();
  void MarshmallowExplosion();
  void ChocolateExplosion();
  void RockCandyExplosion();
  void CollectibleExplosion();
  void RainbowExplosion();
  void ColumnBreakerExplosion();
  void RowBreakerExplosion();
  void BombBreakerExplosion();
  void XBreakerExplosion();
  void BigColumnBreakerExplosion();
  void BigRowBreakerExplosion();
  void CrossBreakerExplosion();
  void CrossXBreakerExplosion();
  void BombXBreakerExplosion();
  void ColumnDestroy(int col = -1);  // -1: this piece's own column
  void RowDestroy(int row = -1);     // -1: this piece's own row
  void BombBreakerDestroy();
  void XBreakerDestroy();
  void OnDestroy() override;

  // Obstacles (destroy/)
  // Turns an idle plain cookie into the gingerbread `check` in place; anything else stays.
  void ChangeToGingerbread(ITEM_TYPE check);

  // Gravity and refill (destroy/)
  engine::Vec3 fallEnd;  // where the running fall ends; a new cell means the fall must be re-aimed
  void Drop();
  void OnCompleteDrop();
};
